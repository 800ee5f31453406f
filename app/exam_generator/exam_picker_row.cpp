#include "exam_generator/exam_picker_row.h"

#include "platform/core/bidi_text.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "platform/ui/app_theme.h"
#include "platform/ui/icons.h"
#include "platform/ui/readable_accent.h"
#include "platform/ui/status_chip.h"
#include "platform/ui/text_role.h"
#include "platform/ui/style_role.h"

namespace {
constexpr int kIconSize = 22;

QLabel *passiveLabel(QWidget *parent) {
  auto *label = new QLabel(parent);
  // The row takes every click, wherever it lands.
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  return label;
}
}  // namespace

ExamPickerRow::ExamPickerRow(QWidget *parent)
    : QAbstractButton(parent),
      icon_(passiveLabel(this)),
      title_(passiveLabel(this)),
      subtitle_(passiveLabel(this)),
      badge_(new StatusChip(
          {}, [](const ThemeColors &c) { return c.primary; }, this, 11)) {
  badge_->setAttribute(Qt::WA_TransparentForMouseEvents);
  setCursor(Qt::PointingHandCursor);
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(14, 10, 14, 10);
  row->setSpacing(12);
  icon_->setFixedSize(kIconSize, kIconSize);
  row->addWidget(icon_, 0, Qt::AlignVCenter);
  auto *texts = new QVBoxLayout;
  texts->setSpacing(2);
  title_->setWordWrap(true);
  texts->addWidget(title_);
  setStyleRole(subtitle_, StyleRole::secondaryText);
  subtitle_->setWordWrap(true);
  texts->addWidget(subtitle_);
  row->addLayout(texts, 1);
  badge_->setObjectName(QStringLiteral("pickerRowBadge"));
  row->addWidget(badge_, 0, Qt::AlignVCenter);
  subtitle_->hide();
  badge_->hide();
  alignTexts();
  AppTheme::follow(this, [this] { restyle(); });
}

void ExamPickerRow::setIconName(const QString &name) {
  iconName_ = name;
  restyle();
}

void ExamPickerRow::setTitle(const QString &title) {
  titleText_ = title;
  title_->setText(bidi::rightToLeftLine(title));
}

void ExamPickerRow::setSubtitle(const QString &subtitle) {
  subtitleText_ = subtitle;
  subtitle_->setText(subtitle);
  subtitle_->setVisible(!subtitle.isEmpty());
}

void ExamPickerRow::setSubtitleLeftToRight() { subtitle_->setLayoutDirection(Qt::LeftToRight); }

void ExamPickerRow::alignTexts() {
  // Texts start where the row reads from, whatever script they hold.
  const Qt::Alignment start =
      Qt::AlignAbsolute | (layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft);
  title_->setAlignment(start | Qt::AlignVCenter);
  subtitle_->setAlignment(start | Qt::AlignVCenter);
}

void ExamPickerRow::changeEvent(QEvent *event) {
  if (event->type() == QEvent::LayoutDirectionChange) alignTexts();
  QAbstractButton::changeEvent(event);
}

void ExamPickerRow::setBadge(const QString &badge) {
  badge_->setText(badge);
  badge_->setVisible(!badge.isEmpty());
}

void ExamPickerRow::setSelected(bool selected) {
  if (selected_ == selected) return;
  selected_ = selected;
  restyle();
}

void ExamPickerRow::setMarkAccent(const QColor &accent) {
  markAccent_ = accent;
  restyle();
}

QString ExamPickerRow::title() const { return titleText_; }
QString ExamPickerRow::subtitle() const { return subtitleText_; }
QString ExamPickerRow::badge() const { return badge_->text(); }

QSize ExamPickerRow::sizeHint() const { return layout()->sizeHint(); }

void ExamPickerRow::restyle() {
  const ThemeColors colors = AppTheme::current();
  const QColor mark = markAccent_.isValid() ? readableAccent(colors, markAccent_) : colors.primary;
  const QColor accent = selected_ ? mark : colors.onSurfaceVariant;
  icon_->setPixmap(Icons::pixmap(iconName_, accent, kIconSize, devicePixelRatioF()));
  setTextRole(title_, TextRole::label);
  setLabelColor(title_, [selected = selected_](const ThemeColors &c) { return selected ? c.primary : c.onSurface; });
  update();
}

void ExamPickerRow::paintEvent(QPaintEvent *) {
  const ThemeColors colors = AppTheme::current();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal border = selected_ ? 2.0 : 1.0;
  const QRectF box = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
  painter.setPen(QPen(selected_ ? colors.primary : colors.outlineVariant, border));
  painter.setBrush(selected_ ? colors.selectionTint : colors.surface);
  painter.drawRoundedRect(box, 12, 12);
}

#include "moc_exam_picker_row.cpp"
