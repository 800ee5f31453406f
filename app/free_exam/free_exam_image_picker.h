// The picture of a block or the logo: an image file the teacher picks, as Base64 text. Until
// the shell compresses pictures, a file above the size cap is refused with a clear message, so
// a photo straight from a camera cannot swell every draft write and backup.
#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

namespace free_exam_images {
inline constexpr qint64 maxImageBytes = 1024 * 1024;

// The Base64 text (padding, no line breaks) of an image file's bytes; throws std::runtime_error
// with an Arabic reason for a file that is too large or no picture.
QString encodePicked(const QByteArray &bytes);
QByteArray readPickedFile(const QString &path);
}  // namespace free_exam_images
