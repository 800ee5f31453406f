#include "platform/ui/checked_accent.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QPointer>

#include "platform/ui/app_theme.h"
#include "platform/ui/readable_accent.h"
#include "platform/ui/theme_follower.h"
#include "platform/ui/style_role.h"

void setChipAccent(QAbstractButton *chip, const QColor &accent, ChipLook look) {
  setStyleRole(chip, StyleRole::chip);
  chip->setCheckable(true);
  QPointer<QAbstractButton> guard(chip);
  followTheme(chip, "chipAccent", [guard, accent, look] {
    if (!guard) return;
    const ThemeColors c = AppTheme::current();
    const bool filled = look == ChipLook::filled || look == ChipLook::onFill;
    // A chip on the brand's fill keeps its accent; on the surface a deep one is lifted in dark.
    const QColor solid = look == ChipLook::filled ? readableAccent(c, accent) : accent;
    const QColor fill = filled ? solid : withAlpha(accent, c.dark ? 0.22 : 0.12);
    const QColor text = filled ? textOnAccent(c, solid) : readableAccent(c, accent);
    QString sheet = QStringLiteral("QPushButton:checked { background: %1; color: %2; border: 1px solid %3; }")
                        .arg(styleSheetColor(fill), styleSheetColor(text),
                             styleSheetColor(filled ? solid : readableAccent(c, accent)));
    if (look == ChipLook::onFill)
      sheet += QStringLiteral("QPushButton:!checked { background: %1; color: %2; border: 1px solid transparent; }")
                   .arg(styleSheetColor(withAlpha(c.onBrand, 0.15)), styleSheetColor(c.onBrand));
    if (look == ChipLook::swatch)
      sheet += QStringLiteral("QPushButton { color: %1; }").arg(styleSheetColor(readableAccent(c, accent)));
    if (guard->styleSheet() != sheet) guard->setStyleSheet(sheet);
  });
}

void setCheckAccent(QCheckBox *box, const QColor &accent) {
  QPointer<QCheckBox> guard(box);
  followTheme(box, "checkAccent", [guard, accent] {
    if (!guard) return;
    guard->setStyleSheet(QStringLiteral("QCheckBox::indicator:checked { background: %1; border-radius: 4px; }")
                             .arg(styleSheetColor(readableAccent(AppTheme::current(), accent))));
  });
}
