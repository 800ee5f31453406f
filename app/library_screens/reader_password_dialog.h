// The reader's question for the password of a protected file, saying why it asks: the file needs
// one, or the one typed last did not open it.
#pragma once
#include <QCoroTask>
#include <QString>
#include <optional>

#include "library_screens/reader_open_failure.h"

class QWidget;

namespace reader_password_dialog {
// The password typed; nothing when the dialog was cancelled.
QCoro::Task<std::optional<QString>> ask(QWidget *parent, QString fileTitle, ReaderOpenFailure why);
}  // namespace reader_password_dialog
