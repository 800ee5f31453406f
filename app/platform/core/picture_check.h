// What a picked picture is, told before anything stores or sends it: its size in pixels from
// its header (nothing decoded yet), refused when it is no picture, too large for the image
// reader to hold, cut short before its end (a download or a copy that did not finish), or
// damaged (bytes changed: a PNG's checksums, a JPEG's or PNG's structure broken while its end is
// there). The reasons are the user's Arabic sentences ("الصورة كبيرة جداً: 10000×10000"), naming
// the picture when its name is given, so one of several picked is known.
//
// A picture past the reader's limit would be stored and then never shown: Qt refuses to decode
// an image of more than 128 MB. A JPEG is read at an eighth of its sides where it is shrunk, so
// it may be that much larger.
#pragma once
#include <QByteArray>
#include <QSize>
#include <QString>

namespace picture_check {

// The most pixels of a picture decoded whole: the reader's limit at four bytes a pixel.
inline constexpr qint64 mostWholePixels = 128LL * 1024 * 1024 / 4;
// A JPEG is decoded at an eighth of each side where the app shrinks it.
inline constexpr qint64 mostJpegPixels = mostWholePixels * 64;

struct Result {
  QSize size;       // from the header; invalid when the bytes are no picture
  QString refusal;  // Arabic; empty when the picture can be used
};

// name: the picture's file name, said in the refusal; empty to say "the picture".
Result check(const QByteArray &bytes, const QString &name = {});

// Whether the picture can be decoded whole (not only shrunk while it is read).
bool decodesWhole(QSize size);

}  // namespace picture_check
