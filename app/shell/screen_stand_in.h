// Screens of the tools that are not in this build yet: the openers still run their
// guards and preparations, then show a titled stand-in carrying the inputs the real screen
// will take, so the road to every tool can be walked and checked today.
#pragma once
#include <QString>
#include <QVariantMap>

class QWidget;

namespace screen_stand_in {
// A titled page, laid out right to left; the inputs become properties of the page.
QWidget *page(const QString &title, const QVariantMap &inputs = {});
// Pushes such a page on the root navigator.
void pushPage(const QString &title, const QVariantMap &inputs = {});
// Opens a titled bottom sheet over context, for the tools that are sheets.
void openSheet(QWidget *context, const QString &title);
// Pushes a finished screen on the root navigator; without one the screen is dropped.
void push(QWidget *screen);
}  // namespace screen_stand_in
