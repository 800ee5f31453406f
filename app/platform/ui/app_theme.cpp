#include "platform/ui/app_theme.h"

#include <QFont>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

#include "platform/ui/app_fonts.h"
#include "platform/ui/app_style.h"
#include "platform/core/brand_colors.h"
#include "platform/ui/button_names.h"
#include "platform/ui/calendar_look.h"
#include "platform/ui/card_elevation.h"
#include "platform/ui/combo_box_text.h"
#include "platform/ui/dialog_frame.h"
#include "platform/ui/focus_ring.h"
#include "platform/ui/keyboard_press.h"
#include "platform/ui/plain_label_rule.h"
#include "platform/ui/selectable_text_rule.h"
#include "platform/ui/shown_text_reach.h"
#include "platform/core/observable.h"

namespace {
// The mode last applied: set before the palette goes out, so widgets reacting to the palette
// change already read the new mode.
bool &appliedDark() {
  static bool dark = false;
  return dark;
}

// The mode the theme's listeners were last told of; they hear each switch once it is complete.
Observable<bool> &announcedDark() {
  static Observable<bool> dark(false);
  return dark;
}

void fillStudioRoles(ThemeColors &c, bool dark) {
  c.brand = QColor(BrandColors::navy);
  c.onBrand = Qt::white;
  c.onBrandVariant = QColor(0xFFD6DEEA);
  c.brandAccent = QColor(BrandColors::amber);
  // As text both read at 4.5:1 on the mode's surface and background; a fill under white takes
  // the success colour deepened (fillUnder).
  c.success = QColor(dark ? 0xFF4ADE80 : BrandColors::success);
  c.warning = QColor(dark ? 0xFFD97706 : 0xFFB45309);
  // Text in the danger colour reads at 4.5:1 on the surface, the background and its own faint
  // banner; a count or an alert filled in red takes the brand's red (secondary) under white.
  c.danger = QColor(dark ? 0xFFF87171 : 0xFFB91C1C);
  c.paperBackdrop = QColor(0xFFCBD5E1);
  if (dark) {
    c.successContainer = QColor(0xFF14532D);
    c.onSuccessContainer = QColor(0xFFBBF7D0);
    c.warningContainer = QColor(0xFF452A12);
    c.toolbar = QColor(BrandColors::darkBackground);
    c.divider = QColor(0xFF334155);
    c.cardBorder = QColor(0xFF334155);
    c.caption = QColor(0xFF94A3B8);
    c.pill = QColor(0xFF334155);
    c.onPill = QColor(0xFFE2E8F0);
    // A deep blue beside the filled button: a light one would glare out of the dark bar.
    c.tonal = QColor(0xFF1E3A6D);
    c.onTonal = QColor(0xFFE2E8F0);
    c.quiet = QColor(BrandColors::darkSurface);
    c.onQuiet = QColor(0xFFCBD5E1);
    c.canvas = QColor(0xFF090F1D);
    c.sidebar = QColor(BrandColors::darkBackground);
    c.sidebarBorder = QColor(BrandColors::darkSurface);
    c.onSidebarVariant = QColor(0xFFCBD5E1);
    c.sidebarHover = QColor(255, 255, 255, 16);
    c.sidebarSelected = QColor(0xFF1E3A6D);
  } else {
    c.successContainer = QColor(0xFFDCFCE7);
    c.onSuccessContainer = QColor(BrandColors::success);
    c.warningContainer = QColor(0xFFFEF3C7);
    c.toolbar = Qt::white;
    c.divider = QColor(0xFFE2E8F0);
    c.cardBorder = QColor(0xFFD7DEE8);
    c.caption = QColor(0xFF5B6B80);
    c.pill = QColor(0xFFE8ECF2);
    c.onPill = QColor(0xFF334155);
    c.tonal = QColor(0xFFE8EEF7);
    c.onTonal = QColor(BrandColors::navy);
    c.quiet = QColor(0xFFF1F5F9);
    c.onQuiet = QColor(0xFF475569);
    c.canvas = QColor(0xFFEEF2F7);
    c.sidebar = Qt::white;
    c.sidebarBorder = QColor(0xFFE2E8F0);
    c.onSidebarVariant = QColor(0xFF334155);
    c.sidebarHover = QColor(0xFFF1F5F9);
    c.sidebarSelected = QColor(BrandColors::midNavy);
  }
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
    c.controlEdge = QColor(0xFF6B7C93);
    c.disabledFill = QColor(0xFF273244);
    c.appBar = QColor(BrandColors::darkBackground);
    c.focus = QColor(0xFF93C5FD);
  } else {
    c.primary = QColor(BrandColors::navy);
    c.onPrimary = Qt::white;
    c.background = QColor(BrandColors::lightBackground);
    c.surface = Qt::white;
    c.onSurface = QColor(BrandColors::darkBackground);
    c.onSurfaceVariant = QColor(0xFF475569);
    c.outlineVariant = QColor(0xFFCBD5E1);
    c.controlEdge = QColor(0xFF7C8BA1);
    c.disabledFill = QColor(0xFFCBD5E1);
    c.appBar = QColor(BrandColors::navy);
    c.focus = QColor(0xFF2563EB);
  }
  c.selectionTint = withAlpha(c.primary, 0.14);
  fillStudioRoles(c, dark);
  return c;
}

QString AppTheme::fontFamily() {
  // The bundle's families count once they are registered, which the app does after its first
  // frame (registering reads every glyph of the files); the installed ones are known at once.
  return AppFonts::firstAvailable({QStringLiteral("Cairo"), QStringLiteral("Noto Sans Arabic"),
                                   QStringLiteral("Noto Kufi Arabic"), QStringLiteral("Noto Naskh Arabic"),
                                   QStringLiteral("DejaVu Sans")});
}

void AppTheme::apply(QApplication &app, bool dark) {
  const ThemeColors c = colors(dark);
  appliedDark() = dark;
  // One style on every system, so the palette and style sheet look the same everywhere.
  if (!dynamic_cast<AppStyle *>(app.style())) {
    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion"))) app.setStyle(new AppStyle(fusion));
  }
  QFont font(fontFamily());
  // Pixels, not points: the system's text size setting must not rescale the app.
  font.setPixelSize(baseFontPixels);
  app.setFont(font);
  app.setPalette(paletteFor(c));
  app.setStyleSheet(styleSheet(c));
  app.setLayoutDirection(Qt::RightToLeft);
  CardElevation::install(app);
  plain_label_rule::install(app);
  selectable_text_rule::install(app);
  dialog_frame::install(app);
  calendar_look::install(app);
  combo_box_text::install(app);
  button_names::install(app);
  keyboard_press::install(app);
  focus_ring::install(app);
  shown_text_reach::install(app);
  // Last, so that widgets restyling themselves see the new palette and style sheet.
  announcedDark().set(dark);
}

bool AppTheme::isDark() { return appliedDark(); }

ThemeColors AppTheme::current() { return colors(isDark()); }

void AppTheme::follow(QObject *context, std::function<void()> restyle) {
  restyle();
  onSwitch(context, std::move(restyle));
}

void AppTheme::onSwitch(QObject *context, std::function<void()> restyle) {
  announcedDark().listen(context, std::move(restyle));
}

QColor withAlpha(QColor color, double opacity) {
  color.setAlphaF(static_cast<float>(opacity));
  return color;
}
