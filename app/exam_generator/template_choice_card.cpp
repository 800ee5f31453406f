#include "exam_generator/template_choice_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "exam_pdf/exam_template_glyphs.h"
#include "exam_pdf/exam_template_presentation.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/icons.h"
#include "platform/ui/text_role.h"
#include "platform/ui/style_role.h"

namespace {
constexpr int kIconSide = 40;
constexpr qreal kCurrentBorder = 1.8;

// The design's symbol on a faint tile of its colour.
class SymbolTile : public QWidget {
 public:
  SymbolTile(const ExamTemplatePresentation &look, QWidget *parent) : QWidget(parent), look_(look) {
    setFixedSize(kIconSide, kIconSide);
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent *) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = look_.color;
    fill.setAlphaF(0.12);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(rect(), 10, 10);
    ExamTemplateGlyphs::paintTemplateIcon(painter, QRectF(rect()).adjusted(9, 9, -9, -9), look_.icon, look_.color);
  }

 private:
  const ExamTemplatePresentation &look_;
};

QLabel *passiveLabel(const QString &text, QWidget *parent) {
  auto *label = new QLabel(text, parent);
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  label->setWordWrap(true);
  return label;
}
}  // namespace

TemplateChoiceCard::TemplateChoiceCard(ExamTemplateType type, QWidget *parent) : QAbstractButton(parent), type_(type) {
  const ExamTemplatePresentation &look = ExamTemplatePresentations::of(type);
  setCursor(Qt::PointingHandCursor);
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(12, 10, 12, 10);
  row->setSpacing(12);
  row->addWidget(new SymbolTile(look, this), 0, Qt::AlignVCenter);
  auto *texts = new QVBoxLayout;
  texts->setSpacing(2);
  title_ = passiveLabel(look.title, this);
  setTextRole(title_, TextRole::label);
  texts->addWidget(title_);
  auto *description = passiveLabel(look.description, this);
  setStyleRole(description, StyleRole::secondaryText);
  setTextRole(description, TextRole::caption);
  texts->addWidget(description);
  row->addLayout(texts, 1);
  mark_ = new QLabel(this);
  mark_->setAttribute(Qt::WA_TransparentForMouseEvents);
  mark_->setPixmap(Icons::pixmap(QStringLiteral("check_circle"), look.color, 22, devicePixelRatioF()));
  mark_->setFixedSize(22, 22);
  row->addWidget(mark_, 0, Qt::AlignVCenter);
  mark_->hide();
  AppTheme::onSwitch(this, [this] { update(); });  // painted from the theme's roles
}

void TemplateChoiceCard::setCurrent(bool current) {
  current_ = current;
  mark_->setVisible(current);
  update();
}

QString TemplateChoiceCard::title() const { return title_->text(); }

QSize TemplateChoiceCard::sizeHint() const { return layout()->sizeHint(); }

void TemplateChoiceCard::paintEvent(QPaintEvent *) {
  const ThemeColors colors = AppTheme::current();
  const QColor color = ExamTemplatePresentations::of(type_).color;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal border = current_ ? kCurrentBorder : 1.0;
  QColor fill = colors.surface;
  if (current_) {
    fill = color;
    fill.setAlphaF(0.10);
  }
  painter.setPen(QPen(current_ ? color : colors.outlineVariant, border));
  painter.setBrush(fill);
  painter.drawRoundedRect(QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2), 12, 12);
}

#include "moc_template_choice_card.cpp"
