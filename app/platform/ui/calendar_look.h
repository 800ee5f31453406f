// Every calendar of the app (QCalendarWidget, wherever a screen puts one) as the rest of the app
// writes dates: Arabic month and day names with Western digits, the week from Saturday, and the
// weekend of Egypt (Friday and Saturday) marked in the danger colour of the mode on screen.
#pragma once

class QApplication;
class QCalendarWidget;

namespace calendar_look {

// Watches every calendar of the application from now on.
void install(QApplication &app);
// Gives one calendar the look (install does it for each as it is first shown).
void apply(QCalendarWidget *calendar);

}  // namespace calendar_look
