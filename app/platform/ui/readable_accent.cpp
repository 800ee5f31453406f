#include "platform/ui/readable_accent.h"

#include <QList>
#include <algorithm>
#include <cmath>

#include "platform/core/brand_colors.h"
#include "platform/ui/app_theme.h"

namespace {
double luminance(const QColor &c) {
  const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double leastContrast(const QColor &color, const QList<QColor> &grounds) {
  double least = 21;
  for (const QColor &ground : grounds) least = std::min(least, contrastRatio(color, ground));
  return least;
}

// The accent's own hue at the first lightness, going up or down in small steps, at which it
// reads at `target` on every ground; white or black at the end of the way.
QColor reaching(const QColor &accent, const QList<QColor> &grounds, bool lighter, double target) {
  if (leastContrast(accent, grounds) >= target) return accent;
  float hue = 0, saturation = 0, lightness = 0, alpha = 1;
  accent.getHslF(&hue, &saturation, &lightness, &alpha);
  hue = hue < 0 ? 0 : hue;
  for (int step = 1; step <= 100; ++step) {
    const float l = std::clamp(lightness + (lighter ? 0.01f : -0.01f) * float(step), 0.0f, 1.0f);
    const QColor tone = QColor::fromHslF(hue, saturation, l, alpha).toRgb();
    if (leastContrast(tone, grounds) >= target || l <= 0.0f || l >= 1.0f) return tone;
  }
  return accent;
}

double bestTextContrast(const ThemeColors &theme, const QColor &fill) {
  return std::max(contrastRatio(theme.onBrand, fill), contrastRatio(QColor(BrandColors::deepNavy), fill));
}
}  // namespace

double contrastRatio(const QColor &a, const QColor &b) {
  const double la = luminance(a);
  const double lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor blended(const QColor &from, const QColor &to, double t) {
  return QColor::fromRgbF(
      from.redF() + (to.redF() - from.redF()) * t, from.greenF() + (to.greenF() - from.greenF()) * t,
      from.blueF() + (to.blueF() - from.blueF()) * t, from.alphaF() + (to.alphaF() - from.alphaF()) * t);
}

QColor composedOver(const QColor &top, const QColor &ground) {
  const double a = top.alphaF();
  const auto mix = [a](double t, double g) { return t * a + g * (1 - a); };
  return QColor::fromRgbF(float(mix(top.redF(), ground.redF())), float(mix(top.greenF(), ground.greenF())),
                          float(mix(top.blueF(), ground.blueF())));
}

namespace {
// The surface, the screen's background and the pill's grey (the box of an item, a chip), each
// plain and under the accent's own tint.
QList<QColor> accentGrounds(const ThemeColors &theme, const QColor &accent) {
  const QColor tint = withAlpha(accent, kTintUnderText);
  QList<QColor> grounds;
  for (const QColor &ground : {theme.surface, theme.background, theme.pill})
    grounds << ground << composedOver(tint, ground);
  return grounds;
}
}  // namespace

QColor readableAccent(const ThemeColors &theme, const QColor &accent) {
  if (!accent.isValid()) return accent;
  return reaching(accent, accentGrounds(theme, accent), theme.dark, kTextContrast);
}

QColor readableAccentOn(const ThemeColors &theme, const QColor &accent, const QColor &ground) {
  if (!accent.isValid()) return accent;
  return reaching(accent, accentGrounds(theme, accent) << ground, theme.dark, kTextContrast);
}

QColor readableEdge(const ThemeColors &theme, const QColor &accent) {
  if (!accent.isValid()) return accent;
  return reaching(accent, {theme.surface, theme.background}, theme.dark, kEdgeContrast);
}

QColor readableFill(const ThemeColors &theme, const QColor &accent) {
  if (!accent.isValid()) return accent;
  QColor fill = theme.dark ? readableEdge(theme, accent) : accent;
  if (bestTextContrast(theme, fill) >= kTextContrast) return fill;
  float hue = 0, saturation = 0, lightness = 0, alpha = 1;
  fill.getHslF(&hue, &saturation, &lightness, &alpha);
  for (int step = 1; step <= 100 && bestTextContrast(theme, fill) < kTextContrast; ++step) {
    const float l = std::clamp(lightness + (theme.dark ? 0.01f : -0.01f) * float(step), 0.0f, 1.0f);
    fill = QColor::fromHslF(hue < 0 ? 0 : hue, saturation, l, alpha).toRgb();
  }
  return fill;
}

QColor fillUnder(const QColor &text, const QColor &accent) {
  if (!accent.isValid() || !text.isValid()) return accent;
  return reaching(accent, {text}, luminance(text) < 0.5, kTextContrast);
}

QColor textOnAccent(const ThemeColors &theme, const QColor &fill) {
  const QColor navy(BrandColors::deepNavy);
  const double white = contrastRatio(theme.onBrand, fill);
  return white >= kTextContrast || white >= contrastRatio(navy, fill) ? theme.onBrand : navy;
}
