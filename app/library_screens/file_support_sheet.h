// The file page's support sheet: report the file's link as broken, or ask for another book of
// its grade. Resolves with the choice, or nothing when the sheet is dismissed.
#pragma once
#include <QCoroTask>
#include <optional>

class QWidget;

enum class FileSupportChoice { reportBrokenLink, requestBook };

namespace file_support_sheet {
QCoro::Task<std::optional<FileSupportChoice>> show(QWidget *context);
}
