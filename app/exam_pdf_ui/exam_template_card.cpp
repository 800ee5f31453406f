#include "exam_pdf_ui/exam_template_card.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "exam_pdf/exam_template_glyphs.h"
#include "exam_pdf_ui/exam_template_icon_tile.h"
#include "exam_pdf/exam_template_presentation.h"
#include "platform/ui/keyboard_press.h"
#include "platform/ui/text_role.h"
#include "platform/ui/status_chip.h"
#include "platform/ui/app_theme.h"

namespace {
constexpr int kRadius = 16;
constexpr int kShadowRoom = 6;  // the shadow of a selected card reaches past its frame

QColor mix(const QColor &from, const QColor &to, double t) {
  return QColor::fromRgbF(static_cast<float>(from.redF() + (to.redF() - from.redF()) * t),
                          static_cast<float>(from.greenF() + (to.greenF() - from.greenF()) * t),
                          static_cast<float>(from.blueF() + (to.blueF() - from.blueF()) * t),
                          static_cast<float>(from.alphaF() + (to.alphaF() - from.alphaF()) * t));
}

void paintText(QLabel *label, const QColor &color) {
  setLabelColor(label, [color](const ThemeColors &) { return color; });
}

// The design's colour as lines and text on the card: the designs' colours are deep, so on a dark
// card they are lifted towards the text colour to stay readable.
QColor accentOnCard(const QColor &color, const ThemeColors &theme) {
  return theme.dark ? mix(color, theme.onSurface, 0.5) : color;
}

class SelectionMark : public QWidget {
 public:
  SelectionMark(const ExamTemplateCard *card, QWidget *parent) : QWidget(parent), card_(card) { setFixedSize(26, 26); }

 protected:
  void paintEvent(QPaintEvent *) override {
    QPainter painter(this);
    const bool on = card_->isSelected();
    const ThemeColors theme = AppTheme::current();
    const QColor color = on ? accentOnCard(ExamTemplatePresentations::of(card_->templateType()).color, theme)
                            : withAlpha(theme.onSurfaceVariant, 0.45);
    ExamTemplateGlyphs::paintSelectionMark(painter, rect(), on, color);
  }

 private:
  const ExamTemplateCard *card_;
};
}  // namespace

ExamTemplateCard::ExamTemplateCard(ExamTemplateType type, bool selected, QWidget *parent)
    : QWidget(parent), type_(type), selected_(selected), emphasis_(selected ? 1.0 : 0.0) {
  const ExamTemplatePresentation &look = ExamTemplatePresentations::of(type);
  setCursor(Qt::PointingHandCursor);
  setProperty("focusRingRadius", kRadius);
  keyboard_press::pressableByKeyboard(this, [this] { emit clicked(type_); });
  setAttribute(Qt::WA_Hover);

  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(14 + kShadowRoom, 14 + kShadowRoom, 14 + kShadowRoom, 14 + kShadowRoom);
  row->setSpacing(0);
  tile_ = new ExamTemplateIconTile(52, 14, this);
  row->addWidget(tile_, 0, Qt::AlignTop);
  row->addSpacing(14);

  auto *column = new QVBoxLayout;
  column->setSpacing(0);
  auto *titleRow = new QHBoxLayout;
  titleRow->setSpacing(8);
  title_ = textLabel(look.title, TextRole::subtitle, this, true);
  titleRow->addWidget(title_, 1);
  auto *badge = StatusChip::filledAccent(look.shortName, look.color, this, 11);
  titleRow->addWidget(badge, 0, Qt::AlignTop);
  column->addLayout(titleRow);
  column->addSpacing(4);
  english_ = textLabel(look.englishLine, TextRole::caption, this, true);
  // The feature line is English: it reads left to right inside the right-to-left card.
  english_->setLayoutDirection(Qt::LeftToRight);
  english_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  column->addWidget(english_);
  column->addSpacing(6);
  // Plain text: the Arabic font's own line height already gives the open reading spacing.
  description_ = textLabel(look.description, TextRole::caption, this, true);
  column->addWidget(description_);
  row->addLayout(column, 1);

  row->addSpacing(8);
  mark_ = new SelectionMark(this, this);
  row->addWidget(mark_, 0, Qt::AlignTop);

  animation_.setDuration(220);
  connect(&animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
    emphasis_ = value.toDouble();
    update();
  });
  AppTheme::follow(this, [this] {
    applyContentLook();
    update();
  });
}

void ExamTemplateCard::setSelected(bool selected) {
  if (selected == selected_) return;
  selected_ = selected;
  applyContentLook();
  animation_.stop();
  animation_.setStartValue(emphasis_);
  animation_.setEndValue(selected ? 1.0 : 0.0);
  animation_.start();
}

void ExamTemplateCard::applyContentLook() {
  const ThemeColors theme = AppTheme::current();
  const QColor color = ExamTemplatePresentations::of(type_).color;
  const QColor accent = accentOnCard(color, theme);
  tile_->setLook(ExamTemplatePresentations::of(type_).icon, selected_ ? color : withAlpha(accent, 0.12),
                 selected_ ? Qt::white : accent);
  paintText(title_, selected_ ? accent : theme.onSurface);
  paintText(english_, theme.caption);
  paintText(description_, theme.onSurfaceVariant);
  mark_->update();
}

void ExamTemplateCard::paintEvent(QPaintEvent *) {
  const ThemeColors theme = AppTheme::current();
  const QColor color = ExamTemplatePresentations::of(type_).color;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF frame = QRectF(rect()).adjusted(kShadowRoom, kShadowRoom, -kShadowRoom, -kShadowRoom);
  if (emphasis_ > 0.0) {
    // A soft shadow 4 below the card: stacked rings fading outwards stand in for a blur of 10.
    painter.setPen(Qt::NoPen);
    for (int step = kShadowRoom; step >= 1; --step) {
      const double alpha = 0.16 * emphasis_ / kShadowRoom;
      painter.setBrush(withAlpha(color, alpha));
      painter.drawRoundedRect(frame.translated(0, 4).adjusted(-step, -step, step, step), kRadius + step,
                              kRadius + step);
    }
  }
  const QColor fill = mix(theme.surface, mix(theme.surface, accentOnCard(color, theme), 0.08), emphasis_);
  const QColor border = mix(theme.cardBorder, accentOnCard(color, theme), emphasis_);
  const double borderWidth = 1.0 + 1.2 * emphasis_;
  painter.setPen(QPen(border, borderWidth));
  painter.setBrush(fill);
  const double inset = borderWidth / 2.0;
  painter.drawRoundedRect(frame.adjusted(inset, inset, -inset, -inset), kRadius, kRadius);
}

void ExamTemplateCard::mouseReleaseEvent(QMouseEvent *event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked(type_);
}

#include "moc_exam_template_card.cpp"
