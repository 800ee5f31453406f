// The small building blocks the community screens share: a rounded card, a sheet's column
// with its handle and title, flat and filled buttons, and the teacher-page and bell hooks.
#pragma once
#include <QString>
#include <functional>

#include "platform/ui/clear_layout.h"
#include "platform/ui/flat_button.h"
#include "platform/ui/sheet_frame.h"
#include "platform/ui/text_role.h"

class QFrame;
class QLabel;
class QLayout;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace community_ui {
// A card styled from the theme; its layout is a QVBoxLayout.
QFrame *card(QWidget *parent, const QString &objectName = {});
// A sheet's content: the kit's sheet frame with a bold title (empty: none), its column given back.
SheetFrame *sheetPanel(const QString &title, QVBoxLayout **column);
// A frameless scrolling area whose content is a top-aligned column, given back in *column.
QWidget *scrollingColumn(QWidget *parent, QVBoxLayout **column);
// The kit's, under the name these screens call.
using ::clearLayout;
QLabel *wrappedText(const QString &text, QWidget *parent, TextRole role = TextRole::body);
// The kit's small caption (a time, a count), wrapping plain text.
QLabel *caption(const QString &text, QWidget *parent);
using ::flatButton;
// "معلم", "ولي أمر" or "طالب" (any other role).
QString roleLabel(const QString &role);
QPushButton *filledButton(const QString &text, QWidget *parent, bool danger = false);

// Opens a teacher's page by name; the shell fills it (the page itself lives above this area).
std::function<void(QWidget *from, const QString &teacherName)> &teacherPageOpener();
void openTeacherPage(QWidget *from, const QString &teacherName);
// Makes the notification bell for a page's title bar; the shell fills it (the bell and the
// inbox it opens live above this area). Empty: the title bar goes without a bell.
std::function<QWidget *(QWidget *parent)> &notificationBellMaker();
}  // namespace community_ui
