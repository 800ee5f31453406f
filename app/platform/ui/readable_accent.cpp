#include "platform/ui/readable_accent.h"

#include <algorithm>
#include <cmath>

#include "platform/core/brand_colors.h"
#include "platform/ui/app_theme.h"

namespace {
double luminance(const QColor &c) {
  const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// Below this contrast to the dark surface an accent takes a light tone of its hue.
constexpr double kLeastContrast = 3.0;
constexpr float kLiftedLightness = 0.72f;
// White stays on fills as light as the mint of a finished step; lighter fills take the navy.
constexpr double kWhiteOnFill = 2.4;
}  // namespace

double contrastRatio(const QColor &a, const QColor &b) {
  const double la = luminance(a);
  const double lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableAccent(const ThemeColors &theme, const QColor &accent) {
  if (!theme.dark || !accent.isValid() || contrastRatio(accent, theme.surface) >= kLeastContrast) return accent;
  float hue = 0, saturation = 0, lightness = 0, alpha = 1;
  accent.getHslF(&hue, &saturation, &lightness, &alpha);
  return QColor::fromHslF(hue < 0 ? 0 : hue, saturation, kLiftedLightness, alpha);
}

QColor textOnAccent(const ThemeColors &theme, const QColor &fill) {
  return contrastRatio(theme.onBrand, fill) >= kWhiteOnFill ? theme.onBrand : QColor(BrandColors::deepNavy);
}
