/*
 * Hands a built screen to the root navigator, which must exist by then, or else deletes it here.
 */
#include "shell/root_screen.h"

#include <QWidget>

#include "platform/ui/navigator.h"

namespace root_screen {
void push(QWidget *screen) {
  Navigator *navigator = Navigator::root();
  if (!navigator) {
    delete screen;
    return;
  }
  screen->setLayoutDirection(Qt::RightToLeft);
  navigator->push(screen);
}
}  // namespace root_screen
