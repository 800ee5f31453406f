#include "platform/ui/status_chip.h"

#include <QPainter>
#include <QStyle>

#include "platform/ui/app_theme.h"
#include "platform/ui/icons.h"
#include "platform/ui/readable_accent.h"
#include "platform/ui/status_colors.h"
#include "platform/ui/tooltip_text.h"

namespace {
// The widest a chip asks to be, and the narrowest a crowded row may make it.
constexpr int kWidestChip = 320;
constexpr int kNarrowestChip = 48;
}  // namespace

StatusChip::StatusChip(const QString &text, ColorRole color, QWidget *parent, int pixels)
    : QLabel(text, parent), color_(std::move(color)), pixels_(pixels) {
  setObjectName(QStringLiteral("statusChip"));
  setTextFormat(Qt::PlainText);
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  AppTheme::follow(this, [this] { restyle(); });
}

StatusChip::StatusChip(const QString &text, const QColor &color, QWidget *parent, int pixels)
    : StatusChip(
          text, [color](const ThemeColors &) { return color; }, parent, pixels) {}

StatusChip *StatusChip::container(const QString &text, StatusRole StatusColors::*state, QWidget *parent, int pixels) {
  auto *chip = new StatusChip(
      text, [state](const ThemeColors &c) { return (statusColors(c.dark).*state).container; }, parent, pixels);
  chip->setFilled([state](const ThemeColors &c) { return (statusColors(c.dark).*state).onContainer; });
  return chip;
}

StatusChip *StatusChip::filledAccent(const QString &text, const QColor &accent, QWidget *parent, int pixels) {
  auto *chip = new StatusChip(
      text, [accent](const ThemeColors &c) { return readableFill(c, accent); }, parent, pixels);
  chip->setFilled([accent](const ThemeColors &c) { return textOnAccent(c, readableFill(c, accent)); });
  return chip;
}

StatusChip *StatusChip::onFill(const QString &text, QWidget *parent, int pixels) {
  auto *chip = new StatusChip(
      text, [](const ThemeColors &c) { return c.onBrand; }, parent, pixels);
  // On the brand's fill, not the surface: the white is written as it is.
  chip->setTint(0.16, [](const ThemeColors &c) { return c.onBrand; });
  return chip;
}

StatusChip *StatusChip::onPicture(const QString &text, QWidget *parent, int pixels) {
  auto *chip = new StatusChip(text, QColor(Qt::black), parent, pixels);
  chip->setTint(0.3, [](const ThemeColors &c) { return c.onBrand; });
  return chip;
}

StatusChip *StatusChip::count(const QString &text, QWidget *parent, int pixels) {
  auto *chip = new StatusChip(
      text, [](const ThemeColors &c) { return c.secondary; }, parent, pixels);
  chip->setFilled([](const ThemeColors &c) { return textOnAccent(c, c.secondary); });
  chip->setCompact(true);
  chip->setAlignment(Qt::AlignCenter);
  return chip;
}

void StatusChip::setFilled(ColorRole onColor) {
  onColor_ = std::move(onColor);
  restyle();
}

void StatusChip::setTint(double opacity, ColorRole text) {
  tint_ = opacity;
  tintText_ = std::move(text);
  restyle();
}

void StatusChip::setColorRole(ColorRole color) {
  color_ = std::move(color);
  restyle();
}

void StatusChip::setCompact(bool compact) {
  compact_ = compact;
  restyle();
}

void StatusChip::setIcon(const QString &iconName) {
  icon_ = iconName;
  restyle();
}

namespace {
constexpr int kSidePadding = 8;
constexpr int kIconGap = 4;
}  // namespace

QSize StatusChip::sizeHint() const {
  QSize size = QLabel::sizeHint();
  size.setWidth(std::min(size.width(), kWidestChip));
  return size;
}

QSize StatusChip::minimumSizeHint() const {
  QSize size = QLabel::minimumSizeHint();
  size.setWidth(std::min(size.width(), kNarrowestChip));
  return size;
}

void StatusChip::paintEvent(QPaintEvent *event) {
  const QRect room = contentsRect();
  const QString full = text();
  if (fontMetrics().horizontalAdvance(full) <= room.width()) {
    QLabel::paintEvent(event);
  } else {
    // The frame (the fill and its rounded ends) as the label draws it, the text cut to the room.
    QFrame::paintEvent(event);  // NOLINT(bugprone-parent-virtual-call): the label's own text is what is replaced
    QPainter painter(this);
    style()->drawItemText(&painter, room, int(alignment()), palette(), isEnabled(),
                          fontMetrics().elidedText(full, Qt::ElideRight, room.width()), foregroundRole());
    if (toolTip().isEmpty()) setToolTip(tooltipText(full));
  }
  if (icon_.isEmpty()) return;
  const int size = pixels_ + 2;
  const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
  const QPoint at(rightToLeft ? width() - kSidePadding - size : kSidePadding, (height() - size) / 2);
  QPainter(this).drawPixmap(at, Icons::pixmap(icon_, textColor(), size, devicePixelRatioF()));
}

QColor StatusChip::color() const { return color_(AppTheme::current()); }

QColor StatusChip::textColor() const {
  const ThemeColors theme = AppTheme::current();
  if (onColor_) return onColor_(theme);
  if (tintText_) return tintText_(theme);
  return readableAccent(theme, color());
}

QColor StatusChip::fillColor() const { return onColor_ ? color() : withAlpha(color(), tint_); }

QString StatusChip::padding() const {
  if (compact_) return QStringLiteral("0 4px");
  if (icon_.isEmpty()) return QStringLiteral("2px %1px").arg(kSidePadding);
  // Room for the icon on the side the text starts from: the style sheet's left and right are
  // mirrored in a right-to-left widget, so "left" is always that side.
  return QStringLiteral("2px %1px 2px %2px").arg(kSidePadding).arg(kSidePadding + pixels_ + 2 + kIconGap);
}

void StatusChip::restyle() {
  // Tall enough for its rounded ends whatever the row around it asks.
  const int radius = compact_ ? (pixels_ + 6) / 2 : 9;
  setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: %3px; padding: %4;"
                               " font-size: %5px; font-weight: %6; min-height: %7px; }")
                    .arg(styleSheetColor(textColor()), styleSheetColor(fillColor()))
                    .arg(radius)
                    .arg(padding())
                    .arg(pixels_)
                    .arg(compact_ ? 900 : 700)
                    .arg(pixels_ + 6));
}
