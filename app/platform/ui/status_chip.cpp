#include "platform/ui/status_chip.h"

#include "platform/ui/app_theme.h"
#include "platform/ui/status_colors.h"

namespace {
constexpr double kTintOpacity = 0.12;
}

StatusChip::StatusChip(const QString &text, ColorRole color, QWidget *parent, int pixels)
    : QLabel(text, parent), color_(std::move(color)), pixels_(pixels) {
  setObjectName(QStringLiteral("statusChip"));
  setTextFormat(Qt::PlainText);
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  AppTheme::follow(this, [this] { restyle(); });
}

StatusChip::StatusChip(const QString &text, const QColor &color, QWidget *parent, int pixels)
    : StatusChip(text, [color](const ThemeColors &) { return color; }, parent, pixels) {}

StatusChip *StatusChip::container(const QString &text, StatusRole StatusColors::*state, QWidget *parent, int pixels) {
  auto *chip = new StatusChip(
      text, [state](const ThemeColors &c) { return (statusColors(c.dark).*state).container; }, parent, pixels);
  chip->setFilled([state](const ThemeColors &c) { return (statusColors(c.dark).*state).onContainer; });
  return chip;
}

StatusChip *StatusChip::filledAccent(const QString &text, const QColor &accent, QWidget *parent, int pixels) {
  auto *chip = new StatusChip(text, accent, parent, pixels);
  chip->setFilled([](const ThemeColors &c) { return c.onBrand; });
  return chip;
}

void StatusChip::setFilled(ColorRole onColor) {
  onColor_ = std::move(onColor);
  restyle();
}

void StatusChip::setColorRole(ColorRole color) {
  color_ = std::move(color);
  restyle();
}

QColor StatusChip::color() const { return color_(AppTheme::current()); }

QColor StatusChip::textColor() const { return onColor_ ? onColor_(AppTheme::current()) : color(); }

void StatusChip::restyle() {
  const QColor accent = color();
  const QColor fill = onColor_ ? accent : withAlpha(accent, kTintOpacity);
  // Tall enough for its rounded ends whatever the row around it asks.
  setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: 9px; padding: 2px 8px;"
                               " font-size: %3px; font-weight: 700; min-height: %4px; }")
                    .arg(styleSheetColor(textColor()), styleSheetColor(fill))
                    .arg(pixels_)
                    .arg(pixels_ + 6));
}
