// The block type chooser and the block edit sheet. The edit sheet works on a private copy of
// the block and gives it back only on "حفظ"; dismissing it changes nothing.
#pragma once
#include <QCoroTask>
#include <QStringList>
#include <functional>
#include <optional>

#include "free_exam/free_exam_project.h"

class QWidget;

namespace free_exam_block_sheets {
using ImagePicker = std::function<QCoro::Task<std::optional<QString>>()>;

QCoro::Task<std::optional<FreeQuestionType>> chooseType(QWidget *host);
QCoro::Task<std::optional<FreeExamBlock>> edit(QWidget *host, const FreeExamBlock &block, ImagePicker pickImage);

// The rules the sheet saves with.
// Split at every run of commas, Arabic commas and line breaks; pieces trimmed, empty ones dropped.
QStringList splitWordBank(const QString &text);
// One entry per non-empty trimmed line.
QStringList splitLines(const QString &text);
// A whole number of marks as the marks field takes it (Arabic-Indic digits too, up to 1,000);
// anything the field refuses (empty, letters, a decimal point, a negative) is 0.
qint64 parseMarks(const QString &text);
// The item "إضافة نقطة" appends to a block of the type.
FreeExamSubItem newItemFor(FreeQuestionType type);
}  // namespace free_exam_block_sheets
