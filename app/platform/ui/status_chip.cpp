#include "platform/ui/status_chip.h"

#include <cmath>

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

namespace {
double chipLuminance(const QColor &c) {
  const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}
}  // namespace

QColor StatusChip::textColor() const {
  const ThemeColors theme = AppTheme::current();
  if (onColor_) return onColor_(theme);
  const QColor accent = color();
  // A deep accent (navy, a dark teal) written on its own faint tint vanishes on a dark surface:
  // below a contrast of 3 to the surface the text takes a light tone of the same hue.
  const double contrast = (chipLuminance(accent) + 0.05) / (chipLuminance(theme.surface) + 0.05);
  if (theme.dark && contrast < 3.0) return QColor::fromHslF(accent.hslHueF(), accent.hslSaturationF(), 0.72);
  return accent;
}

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
