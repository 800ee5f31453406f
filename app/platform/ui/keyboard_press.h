// The keyboard reaches what the mouse reaches. A focused button or card is pressed by Enter as by
// Space, wherever it stands (Qt presses a push button on Enter only inside a dialog, and a tool
// button or a painted card never); a check box or a switch keeps Enter for its form. A form's
// fields send Enter to the form's own button (enterPresses), in a sheet as in a dialog, and never
// to the first button a dialog happens to hold.
#pragma once
#include <QList>
#include <functional>

class QAbstractButton;
class QApplication;
class QWidget;

namespace keyboard_press {

// Watches every button of the application from now on.
void install(QApplication &app);

// A widget that acts on a click without being a button (a card, a tile): reached by Tab, ringed
// when focused, and pressed by Enter and Space as by the click; `press` is what the click does.
void pressableByKeyboard(QWidget *widget, std::function<void()> press);

// Enter in any of `fields` presses `button` (the form's "دخول", "بحث", "فتح الملف") while it is
// enabled and shown; the key goes no further.
void enterPresses(QAbstractButton *button, const QList<QWidget *> &fields);

}  // namespace keyboard_press
