// The header and style sheet: project name, header and footer texts, switches, logo, colour
// theme, font family and font size, edited on a copy and applied as one change.
#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "free_exam/free_exam_project.h"

namespace free_exam_header_sheet {
using ImagePicker = std::function<QCoro::Task<std::optional<QString>>()>;

// The project's header values as the sheet returns them when "تطبيق" is pressed; nothing when
// dismissed.
QCoro::Task<std::optional<FreeExamProject>> show(QWidget *host, const FreeExamProject &project, ImagePicker pickImage);

// Writes the sheet's values into the project: texts trimmed, an empty project name and exam
// title fall back to their defaults, the blocks stay as they are.
void apply(FreeExamProject &target, const FreeExamProject &values);

// Awaits the picker and hands a picked image to `use` while `alive` still exists.
QCoro::Task<> pickInto(ImagePicker pickImage, std::function<void(const QString &)> use, QPointer<QWidget> alive);

// "85%" .. "130%": the scale as a whole percentage.
QString percentText(double scale);
}  // namespace free_exam_header_sheet
