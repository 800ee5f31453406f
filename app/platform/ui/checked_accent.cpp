#include "platform/ui/checked_accent.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QPointer>

#include "platform/ui/app_theme.h"
#include "platform/ui/readable_accent.h"
#include "platform/ui/theme_follower.h"
#include "platform/ui/style_role.h"

CheckedChipColors checkedChipColors(const ThemeColors &c, const QColor &accent, ChipLook look) {
  if (look == ChipLook::filled || look == ChipLook::onFill) {
    const QColor fill = readableFill(c, accent);
    // A light fill on the light surface keeps its colour and takes an edge that shows the chip.
    const bool fillShows = look == ChipLook::onFill || contrastRatio(fill, c.surface) >= kEdgeContrast;
    return {fill, textOnAccent(c, fill), fillShows ? fill : readableEdge(c, accent)};
  }
  return {withAlpha(accent, c.dark ? kTintUnderText : 0.12), readableAccent(c, accent), readableEdge(c, accent)};
}

void setChipAccent(QAbstractButton *chip, const QColor &accent, ChipLook look) {
  setStyleRole(chip, StyleRole::chip);
  chip->setCheckable(true);
  QPointer<QAbstractButton> guard(chip);
  followTheme(chip, "chipAccent", [guard, accent, look] {
    if (!guard) return;
    const ThemeColors c = AppTheme::current();
    const CheckedChipColors checked = checkedChipColors(c, accent, look);
    QString sheet =
        QStringLiteral("QPushButton:checked { background: %1; color: %2; border: 1px solid %3; }")
            .arg(styleSheetColor(checked.fill), styleSheetColor(checked.text), styleSheetColor(checked.border));
    if (look == ChipLook::onFill)
      sheet += QStringLiteral("QPushButton:!checked { background: %1; color: %2; border: 1px solid transparent; }")
                   .arg(styleSheetColor(withAlpha(c.onBrand, 0.15)), styleSheetColor(c.onBrand));
    if (look == ChipLook::swatch)
      sheet += QStringLiteral("QPushButton { color: %1; }").arg(styleSheetColor(readableAccent(c, accent)));
    if (guard->styleSheet() != sheet) guard->setStyleSheet(sheet);
  });
}

void setCheckAccent(QCheckBox *box, const QColor &accent) {
  // The widget style paints the box (check_indicator.h): filled with the accent under a tick.
  box->setProperty("checkAccent", accent);
  box->update();
}
