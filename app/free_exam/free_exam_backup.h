// The JSON backup of a project: its file name, bytes, clipboard text, and reading a file back.
// A file that is not a free exam (wrong JSON, another program's file, a huge file) is refused
// with an Arabic reason and nothing changes. What a file from a newer build holds that this one
// cannot read is named, never turned quietly into something else; the file itself is only read.
#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "free_exam/free_exam_project.h"

namespace free_exam_backup {
// Backups hold pictures inline, but a free exam is never near this size.
inline constexpr qint64 maxFileBytes = 32 * 1024 * 1024;

// What an imported backup may hold, so that a crafted or runaway file cannot freeze the
// builder on every open and action. Each is far above what a printed exam uses.
inline constexpr int maxBlocks = 200;
inline constexpr int maxItemsPerBlock = 100;
// The project name and the header's one-line texts, and a block's title.
inline constexpr int maxLineLength = 300;
// A passage, an item, a note: any other text.
inline constexpr int maxTextLength = 20000;
// A picture (the logo or a block's): its bytes, and its longest side in pixels.
inline constexpr qint64 maxPictureBytes = 2 * 1024 * 1024;
inline constexpr int maxPictureSide = 4096;

// The project name with every run of characters other than ASCII letters, digits, "_" and
// Arabic letters made one "_", then "_exam.json".
QString fileName(const QString &projectName);
QByteArray fileBytes(const FreeExamProject &project);   // UTF-8, two-space indented
QString clipboardText(const FreeExamProject &project);  // compact

struct Reading {
  // What this build can read; blocks of a type it does not know are left out.
  FreeExamProject project;
  // Arabic, one line per thing in the file that this build cannot read (empty for its own).
  QStringList notRead;
  // The file says it was written by a newer version of the form.
  bool newerVersion = false;
};

// Throws FreeExamFormatError with the reason, a bound above included.
Reading read(const QByteArray &bytes);
Reading readFile(const QString &path);

// The pictures of a project that cannot be shown although within the bounds (damaged data,
// an image the codec cannot open), as Arabic names: "الشعار", "صورة البلوك 3".
QStringList picturesThatCannotBeShown(const FreeExamProject &project);
}  // namespace free_exam_backup
