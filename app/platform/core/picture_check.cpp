#include "platform/core/picture_check.h"

#include <QBuffer>
#include <QImageReader>
#include <algorithm>
#include <optional>
#include <zlib.h>

#include "platform/core/image_codec.h"
#include "platform/core/text_limits.h"

namespace picture_check {

namespace {

bool isJpeg(const QByteArray &bytes) { return bytes.startsWith("\xFF\xD8\xFF"); }
bool isPng(const QByteArray &bytes) { return bytes.startsWith("\x89PNG\r\n\x1A\n"); }
bool isWebp(const QByteArray &bytes) {
  return bytes.size() >= 12 && bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP";
}
bool isBmp(const QByteArray &bytes) { return bytes.size() >= 6 && bytes.startsWith("BM"); }

quint8 at(const QByteArray &bytes, qsizetype i) { return static_cast<quint8>(bytes[i]); }

quint32 bigEndian(const QByteArray &bytes, qsizetype i, int count) {
  quint32 value = 0;
  for (int n = 0; n < count; ++n) value = (value << 8) | at(bytes, i + n);
  return value;
}

quint32 littleEndian32(const QByteArray &bytes, qsizetype i) {
  quint32 value = 0;
  for (int n = 3; n >= 0; --n) value = (value << 8) | at(bytes, i + n);
  return value;
}

// How far a walk of a picture's structure got: to its end; off the end of the bytes while no end
// was there (a file cut short); or to bytes that break the structure, or off the end of a file
// whose end is there all the same (a length changed inside it).
enum class Walk { whole, cutShort, damaged };

// A walk that ran off the end: the file is cut short, unless it ends as a whole one does.
Walk ranOffTheEnd(const QByteArray &bytes, const QByteArray &wholeEnding) {
  return bytes.endsWith(wholeEnding) ? Walk::damaged : Walk::cutShort;
}

// A JPEG's segments are walked by their lengths, and the coded data after each scan header up
// to the next marker, to the end marker. Data after the end (a phone's motion clip) does not
// matter; a file cut short ends before it.
Walk walkJpeg(const QByteArray &bytes) {
  static const QByteArray endMarker = QByteArrayLiteral("\xFF\xD9");
  const qsizetype n = bytes.size();
  qsizetype pos = 2;
  while (pos + 1 < n) {
    if (at(bytes, pos) != 0xFF) return Walk::damaged;
    const quint8 marker = at(bytes, pos + 1);
    if (marker == 0xFF) {  // fill byte before a marker
      ++pos;
      continue;
    }
    if (marker == 0xD9) return Walk::whole;
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
      pos += 2;
      continue;
    }
    if (pos + 3 >= n) break;
    pos += 2 + bigEndian(bytes, pos + 2, 2);
    if (marker != 0xDA) continue;
    // Coded data: a 0xFF is a marker unless a 0x00 or a restart marker follows it.
    while (pos + 1 < n && !(at(bytes, pos) == 0xFF && at(bytes, pos + 1) != 0x00 &&
                            !(at(bytes, pos + 1) >= 0xD0 && at(bytes, pos + 1) <= 0xD7)))
      ++pos;
  }
  return ranOffTheEnd(bytes, endMarker);
}

bool isChunkType(const QByteArray &type) {
  return type.size() == 4 &&
         std::all_of(type.begin(), type.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

// A PNG's chunks are walked by their lengths to the end chunk, each checked against its checksum.
Walk walkPng(const QByteArray &bytes) {
  static const QByteArray endChunk = QByteArrayLiteral("\0\0\0\0IEND\xAE\x42\x60\x82");
  const qsizetype n = bytes.size();
  qsizetype pos = 8;
  while (pos + 8 <= n) {
    const qint64 length = bigEndian(bytes, pos, 4);
    const QByteArray type = bytes.mid(pos + 4, 4);
    if (length > 0x7FFFFFFF || !isChunkType(type)) return Walk::damaged;
    if (pos + 12 + length > n) break;
    const auto *data = reinterpret_cast<const Bytef *>(bytes.constData() + pos + 4);
    const uLong sum = crc32(crc32(0L, Z_NULL, 0), data, uInt(length + 4));
    if (sum != bigEndian(bytes, pos + 8 + length, 4)) return Walk::damaged;
    pos += 12 + length;
    if (type == "IEND") return Walk::whole;
  }
  return ranOffTheEnd(bytes, endChunk);
}

// Whether the file holds as many bytes as its header says it has (WebP's RIFF size, BMP's file
// size): their readers show a cut file's missing part blank without a word.
bool holdsItsStatedLength(const QByteArray &bytes) {
  if (isWebp(bytes)) return qint64(bytes.size()) >= 8 + qint64(littleEndian32(bytes, 4));
  if (isBmp(bytes)) return qint64(bytes.size()) >= qint64(littleEndian32(bytes, 2));
  return true;
}

// How far a picture of the kinds walked here gets.
std::optional<Walk> walked(const QByteArray &bytes) {
  if (isJpeg(bytes)) return walkJpeg(bytes);
  if (isPng(bytes)) return walkPng(bytes);
  if (isWebp(bytes) || isBmp(bytes)) return holdsItsStatedLength(bytes) ? Walk::whole : Walk::cutShort;
  return std::nullopt;
}

bool decodes(const QByteArray &bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  return !reader.read().isNull();
}

}  // namespace

bool decodesWhole(QSize size) {
  return size.isValid() && qint64(size.width()) * qint64(size.height()) <= mostWholePixels;
}

Result check(const QByteArray &bytes, const QString &name) {
  // The picture as the sentence names it: its file name, kept short, when it has one.
  const QString picture = name.isEmpty() ? QStringLiteral(u"الصورة")
                                         : QStringLiteral(u"الصورة «%1»").arg(text_limits::excerpt(name, 60, 1));
  Result result;
  result.size = ImageCodec::headerSize(bytes);
  if (!result.size.isValid() || result.size.isEmpty()) {
    result.size = {};
    result.refusal = name.isEmpty()
                         ? QStringLiteral(u"الملف ليس صورة يمكن قراءتها")
                         : QStringLiteral(u"الملف «%1» ليس صورة يمكن قراءتها").arg(text_limits::excerpt(name, 60, 1));
    return result;
  }
  const qint64 pixels = qint64(result.size.width()) * qint64(result.size.height());
  if (pixels > (isJpeg(bytes) ? mostJpegPixels : mostWholePixels)) {
    result.refusal = QStringLiteral(u"%1 كبيرة جداً: %2×%3؛ صغّر أبعادها (مثل 4000×3000) ثم اخترها من جديد.")
                         .arg(picture)
                         .arg(result.size.width())
                         .arg(result.size.height());
    return result;
  }
  // A picture whose end is missing decodes half grey (JPEG, BMP, WebP) or not at all, and one
  // whose bytes changed shows what they make of it. The common kinds are walked to their end; any
  // other is decoded once to know.
  const std::optional<Walk> walk = walked(bytes);
  if (walk == Walk::cutShort)
    result.refusal =
        QStringLiteral(u"%1 ناقصة: الملف مقطوع قبل نهايته (ربما لم يكتمل تنزيله أو نسخه)؛ اختر نسخة كاملة منها.")
            .arg(picture);
  else if (walk == Walk::damaged)
    result.refusal =
        QStringLiteral(u"%1 تالفة: تغيّرت بعض بياناتها فلا يمكن فتحها كما هي؛ اختر نسخة سليمة منها.").arg(picture);
  else if (!walk && !decodes(bytes))
    result.refusal = QStringLiteral(u"%1 تالفة أو ناقصة ولا يمكن فتحها؛ اختر نسخة سليمة منها.").arg(picture);
  return result;
}

}  // namespace picture_check
