#include "platform/ui/app_theme.h"

#include <QFont>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

#include "platform/ui/app_fonts.h"
#include "platform/ui/brand_colors.h"

namespace {
bool &appliedDark() {
  static bool dark = false;
  return dark;
}


QPalette paletteFor(const ThemeColors &c) {
  QPalette p;
  p.setColor(QPalette::Window, c.background);
  p.setColor(QPalette::WindowText, c.onSurface);
  p.setColor(QPalette::Base, c.surface);
  p.setColor(QPalette::AlternateBase, c.background);
  p.setColor(QPalette::Text, c.onSurface);
  p.setColor(QPalette::PlaceholderText, c.onSurfaceVariant);
  p.setColor(QPalette::Button, c.surface);
  p.setColor(QPalette::ButtonText, c.onSurface);
  p.setColor(QPalette::Highlight, c.primary);
  p.setColor(QPalette::HighlightedText, c.onPrimary);
  p.setColor(QPalette::ToolTipBase, c.surface);
  p.setColor(QPalette::ToolTipText, c.onSurface);
  p.setColor(QPalette::Link, c.primary);
  p.setColor(QPalette::BrightText, QColor(BrandColors::red));
  p.setColor(QPalette::Disabled, QPalette::Text, c.onSurfaceVariant);
  p.setColor(QPalette::Disabled, QPalette::WindowText, c.onSurfaceVariant);
  p.setColor(QPalette::Disabled, QPalette::ButtonText, c.onSurfaceVariant);
  return p;
}
}  // namespace

ThemeColors AppTheme::colors(bool dark) {
  ThemeColors c;
  c.dark = dark;
  c.secondary = QColor(BrandColors::red);
  if (dark) {
    c.primary = QColor(BrandColors::darkPrimary);
    c.onPrimary = QColor(BrandColors::deepNavy);
    c.background = QColor(BrandColors::darkBackground);
    c.surface = QColor(BrandColors::darkSurface);
    c.onSurface = QColor(0xFFF1F5F9);
    c.onSurfaceVariant = QColor(0xFF94A3B8);
    c.outlineVariant = QColor(0xFF334155);
    c.appBar = QColor(BrandColors::darkBackground);
  } else {
    c.primary = QColor(BrandColors::navy);
    c.onPrimary = Qt::white;
    c.background = QColor(BrandColors::lightBackground);
    c.surface = Qt::white;
    c.onSurface = QColor(BrandColors::darkBackground);
    c.onSurfaceVariant = QColor(0xFF475569);
    c.outlineVariant = QColor(0xFFCBD5E1);
    c.appBar = QColor(BrandColors::navy);
  }
  c.selectionTint = withAlpha(c.primary, 0.14);
  return c;
}

QString AppTheme::fontFamily() {
  AppFonts::registerBundleFonts();
  return AppFonts::firstAvailable({QStringLiteral("Cairo"), QStringLiteral("Noto Sans Arabic"),
                                   QStringLiteral("Noto Kufi Arabic"), QStringLiteral("Noto Naskh Arabic"),
                                   QStringLiteral("DejaVu Sans")});
}

void AppTheme::apply(QApplication &app, bool dark) {
  const ThemeColors c = colors(dark);
  appliedDark() = dark;
  // One style on every system, so the palette and style sheet look the same everywhere.
  if (app.style()->name().compare(QStringLiteral("fusion"), Qt::CaseInsensitive) != 0) {
    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion"))) app.setStyle(fusion);
  }
  QFont font(fontFamily());
  // Pixels, not points: the system's text size setting must not rescale the app.
  font.setPixelSize(baseFontPixels);
  app.setFont(font);
  app.setPalette(paletteFor(c));
  app.setStyleSheet(styleSheet(c));
  app.setLayoutDirection(Qt::RightToLeft);
}

bool AppTheme::isDark() { return appliedDark(); }

QColor withAlpha(QColor color, double opacity) {
  color.setAlphaF(static_cast<float>(opacity));
  return color;
}
