// The JSON backup of a project: its file name, bytes, clipboard text, and reading a file back.
// A file that is not a free exam (wrong JSON, another program's file, a huge file) is refused
// with an Arabic reason and nothing changes.
#pragma once
#include <QByteArray>
#include <QString>

#include "free_exam/free_exam_project.h"

namespace free_exam_backup {
// Backups hold pictures inline, but a free exam is never near this size.
inline constexpr qint64 maxFileBytes = 32 * 1024 * 1024;

// The project name with every run of characters other than ASCII letters, digits, "_" and
// Arabic letters made one "_", then "_exam.json".
QString fileName(const QString &projectName);
QByteArray fileBytes(const FreeExamProject &project);  // UTF-8, two-space indented
QString clipboardText(const FreeExamProject &project);  // compact

// Throws FreeExamFormatError with the reason.
FreeExamProject read(const QByteArray &bytes);
FreeExamProject readFile(const QString &path);
}  // namespace free_exam_backup
