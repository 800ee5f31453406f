/*
 * Gives a button the brand or pill colours of the theme at call time; a later theme or selection
 * change needs another call.
 */
#include "exam_generator/exam_studio_look.h"

#include <QAbstractButton>

#include "platform/ui/app_theme.h"
#include "platform/ui/filled_button.h"

namespace exam_generator {
void stylePill(QAbstractButton *button, bool selected) {
  const ThemeColors c = AppTheme::current();
  setButtonFill(button, selected ? c.brand : c.pill, selected ? c.onBrand : c.onPill, 14);
}
}  // namespace exam_generator
