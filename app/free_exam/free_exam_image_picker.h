// The picture of a block or the logo: an image file the teacher picks, shrunk by the shell's
// image compression and kept as Base64 text. What is kept stays under a size cap, so a photo
// straight from a camera cannot swell every draft write and backup.
#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

namespace free_exam_images {
inline constexpr qint64 maxImageBytes = 1024 * 1024;
// A picked file larger than this is not read at all.
inline constexpr qint64 maxPickedFileBytes = 32 * 1024 * 1024;
// The longest side and JPEG quality a picked picture is shrunk to before it is kept.
inline constexpr int pickedMaxDimension = 900;
inline constexpr int pickedJpegQuality = 78;

// The Base64 text (padding, no line breaks) of an image file's bytes; throws std::runtime_error
// with an Arabic reason for a file that is too large or no picture.
QString encodePicked(const QByteArray &bytes);
// The file's bytes; throws with the reason for a file too large, no picture, one larger in
// pixels than the app can hold, or one cut short.
QByteArray readPickedFile(const QString &path);
}  // namespace free_exam_images
