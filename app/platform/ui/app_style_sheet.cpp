// The one application style sheet, filled from the palette of the mode applied.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/ui/app_theme.h"
#include "platform/ui/drop_down_arrow.h"
#include "platform/ui/readable_accent.h"
#include "platform/ui/text_role.h"

QString styleSheetColor(const QColor &c) {
  return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

QString AppTheme::styleSheet(const ThemeColors &c) {
  QString sheet = QStringLiteral(R"(
QMainWindow { background: @background; }
QDialog { background: @surface; }
#desktopContentContainer { background: @canvas; }
QToolTip { background: @surface; color: @onSurface; border: 1px solid @outline; border-radius: 6px; }
QLabel[role="secondaryText"] { color: @onVariant; }
QLabel[role="caption"] { color: @caption; font-size: 12px; }
QLabel[role="errorText"] { color: @danger; font-size: 12px; }
QLabel[role="dangerText"], QToolButton[role="dangerText"] { color: @danger; }
QLabel[role="errorBanner"] {
  background: @dangerFaint; border: 1px solid @dangerEdge; border-radius: 10px; padding: 8px; color: @danger;
}
QFrame[role="divider"] { background: @outline; border: none; }

*[role="appBar"] { background: @appBar; color: white; }
*[role="appBar"] QLabel { color: white; }
PageAppBar QLabel#pageTitle { font-size: 17px; font-weight: 900; }
PageAppBar QLabel#pageSubtitle { font-size: 12px; color: @onBrandVariant; }
PageAppBar QToolButton { color: white; font-size: 17px; background: transparent; border: none; padding: 0 6px; border-radius: 6px; }
PageAppBar QToolButton:hover, PageAppBar QToolButton:focus { background: @onBrandHover; }
PageAppBar QToolButton:disabled { color: @onBrandDisabled; }
PageAppBar QToolButton::menu-indicator { image: none; width: 0; }
PageAppBar QToolButton#backButton { font-size: 18px; padding: 0; }
PageAppBar QPushButton[role="text"] { color: white; font-size: 16px; }
PageAppBar QLabel[role="barBadge"] {
  color: white; font-weight: 800; border-radius: 10px; padding: 3px 10px; background: @onBrandBadge;
}
PageAppBar QLabel[role="barBadge"][alert="true"] { background: @secondary; }
*[role="card"] { background: @surface; border: 1px solid @outline; border-radius: 16px; }

/* No colour for the text: a style sheet's text colour would also make the hint that colour at half
   strength, too faint to read; the palette gives the text and a hint that reads. */
QLineEdit, QTextEdit, QPlainTextEdit, QComboBox, QSpinBox, QDoubleSpinBox {
  background: @surface; border: 1px solid @edge; border-radius: 16px;
  padding: 8px 12px; selection-background-color: @primary; selection-color: @onPrimary;
}
QLineEdit:focus, QTextEdit:focus, QPlainTextEdit:focus, QComboBox:focus { border: 1px solid @primary; }
QComboBox::drop-down { border: none; background: transparent; width: 30px; }
QLineEdit:disabled { color: @onVariant; }

/* The centre is named: left to Qt's default, a right-to-left button with an icon draws the icon
   in the middle and its text at the far left. */
QPushButton {
  background: @primary; color: @onPrimary; border: none; border-radius: 10px;
  padding: 8px 18px; font-weight: 700; text-align: center;
}
QPushButton:disabled { background: @disabledFill; color: @onVariant; }
/* On a bar in the bar's own colour the primary fill would vanish: a button there is white on a
   light veil of white, inside a white edge. A role given below still wins. */
*[role="appBar"] QPushButton { background: @onBrandBadge; color: white; border: 1px solid @onBrandEdge; }
*[role="appBar"] QPushButton:hover { background: @onBrandRaised; }
QPushButton[role="danger"] { background: @secondary; color: white; }
QPushButton[role="success"] { background: @successFill; color: white; }
QPushButton[role="text"] { background: transparent; color: @primary; }
QPushButton[role="dangerText"] { background: transparent; color: @danger; }
QPushButton[role="flat"] { background: transparent; border: none; color: @primary; padding: 6px 10px; }
QPushButton[role="flat"]:hover { background: @tint; border-radius: 8px; }
QPushButton[role="flat"][promptOutline="true"] { border: 1px solid @edge; border-radius: 18px; }
QPushButton[textSide="reading"] { text-align: left; }
QPushButton[textSide="reading"][roomy="true"] { padding: 10px; }
QPushButton[role="chip"], QLabel[role="chip"] {
  background: @surface; color: @onSurface; border: 1px solid @edge; border-radius: 16px;
  padding: 6px 14px; font-weight: 600;
}
QPushButton[role="chip"]:checked {
  background: @tint; color: @primary; border: 1px solid @primary; font-weight: 800;
}

/* The one tab bar: the tabs on the page's own ground, the chosen one in the primary colour over
   an underline of it (a tool gives its own accent with setSelectedTabAccent). */
QTabWidget::pane { border: none; border-top: 1px solid @outline; background: transparent; }
QTabBar { background: transparent; }
QTabBar::tab {
  background: transparent; color: @onVariant; border: none; border-bottom: 3px solid transparent;
  padding: 8px 12px; margin: 0 2px; font-weight: 700;
}
QTabBar::tab:hover { color: @onSurface; background: @tint; border-top-left-radius: 8px; border-top-right-radius: 8px; }
QTabBar::tab:selected { color: @primary; border-bottom: 3px solid @primary; font-weight: 800; }
QTabBar::tab:disabled { color: @caption; }

QScrollBar:vertical { background: transparent; width: 12px; margin: 0; }
QScrollBar:horizontal { background: transparent; height: 12px; margin: 0; }
QScrollBar::handle { background: @onVariant; border-radius: 4px; margin: 2px; min-height: 32px; min-width: 32px; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }
QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }

#bottomSheet { background: @surface; border-top-left-radius: 20px; border-top-right-radius: 20px; }
#bottomSheetHandle { background: @outline; border-radius: 2px; }
QLabel#sheetTitle { font-size: 16px; font-weight: 900; }
QLabel#sheetIcon { font-size: 18px; }
)");
  const auto rgba = styleSheetColor;
  const std::pair<const char *, QString> fills[] = {
      {"@background", rgba(c.background)},
      {"@surface", rgba(c.surface)},
      {"@onSurface", rgba(c.onSurface)},
      {"@onVariant", rgba(c.onSurfaceVariant)},
      {"@outline", rgba(c.outlineVariant)},
      {"@edge", rgba(c.controlEdge)},
      {"@disabledFill", rgba(c.disabledFill)},
      {"@appBar", rgba(c.appBar)},
      {"@primary", rgba(c.primary)},
      {"@onPrimary", rgba(c.onPrimary)},
      {"@secondary", rgba(c.secondary)},
      {"@tint", rgba(c.selectionTint)},
      {"@successFill", rgba(fillUnder(Qt::white, c.success))},
      {"@success", rgba(c.success)},
      {"@caption", rgba(c.caption)},
      {"@canvas", rgba(c.canvas)},
      {"@danger", rgba(c.danger)},
      {"@dangerFaint", rgba(withAlpha(c.danger, 0.08))},
      {"@dangerEdge", rgba(withAlpha(c.danger, 0.35))},
      {"@onBrandVariant", rgba(c.onBrandVariant)},
      {"@onBrandHover", rgba(withAlpha(c.onBrand, 0.16))},
      {"@onBrandDisabled", rgba(withAlpha(c.onBrand, 0.35))},
      {"@onBrandBadge", rgba(withAlpha(c.onBrand, 0.2))},
      {"@onBrandEdge", rgba(withAlpha(c.onBrand, 0.6))},
      {"@onBrandRaised", rgba(withAlpha(c.onBrand, 0.3))},
  };
  // The arrow sits bare inside the rounded field, in the colour of its text.
  const QString arrow = dropDownArrowFile(c.onSurfaceVariant);
  if (!arrow.isEmpty())
    sheet += QStringLiteral("QComboBox::down-arrow { image: url(%1); width: 24px; height: 24px; }\n").arg(arrow);
  // Longer tokens first: "@danger" is the start of "@dangerFaint" and "@dangerEdge".
  std::vector<std::pair<const char *, QString>> ordered(std::begin(fills), std::end(fills));
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const auto &a, const auto &b) { return std::strlen(a.first) > std::strlen(b.first); });
  for (const auto &[token, value] : ordered) sheet.replace(QLatin1String(token), value);
  // The text roles come first: a rule of a kit widget that names its own size wins over them.
  return textRoleStyleSheet() + sheet;
}
