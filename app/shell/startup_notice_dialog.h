// A notice shown once the window is up about something start-up found (the local store, the
// settings file): a dialog, not a snack bar, so the next message cannot push it away unread.
// Its widgets are named after `name` ("<name>", "<name>Text", "<name>Path", "<name>Note", "okButton").
#pragma once
#include <QCoroTask>
#include <QString>

class QWidget;

// `path`, when given, goes on a line of its own, left to right and selectable; `note`, when
// given, is a paragraph after it.
QCoro::Task<> showStartupNotice(QWidget *window, const QString &name, const QString &title, const QString &message,
                                const QString &path = {}, const QString &note = {});
