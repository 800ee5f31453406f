// The library's thank-you after a report or a request was sent: a green check mark, a title, a
// line and one "حسناً" that closes it. Opened without waiting; it deletes itself when closed.
#pragma once
#include <QString>

class QMessageBox;
class QWidget;

QMessageBox *showLibraryThanks(QWidget *parent, const QString &objectName, const QString &title, const QString &text);
