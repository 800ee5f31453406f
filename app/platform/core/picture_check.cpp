#include "platform/core/picture_check.h"

#include <QBuffer>
#include <QImageReader>
#include <optional>

#include "platform/core/image_codec.h"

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

// Whether a JPEG reaches its end marker: its segments are walked by their lengths, and the
// coded data after each scan header up to the next marker. Data after the end (a phone's
// motion clip) does not matter; a file cut short ends before it.
bool jpegIsWhole(const QByteArray &bytes) {
  const qsizetype n = bytes.size();
  qsizetype pos = 2;
  while (pos + 1 < n) {
    if (at(bytes, pos) != 0xFF) return false;
    const quint8 marker = at(bytes, pos + 1);
    if (marker == 0xFF) {  // fill byte before a marker
      ++pos;
      continue;
    }
    if (marker == 0xD9) return true;
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
      pos += 2;
      continue;
    }
    if (pos + 3 >= n) return false;
    pos += 2 + bigEndian(bytes, pos + 2, 2);
    if (marker != 0xDA) continue;
    // Coded data: a 0xFF is a marker unless a 0x00 or a restart marker follows it.
    while (pos + 1 < n && !(at(bytes, pos) == 0xFF && at(bytes, pos + 1) != 0x00 &&
                            !(at(bytes, pos + 1) >= 0xD0 && at(bytes, pos + 1) <= 0xD7)))
      ++pos;
  }
  return false;
}

// Whether a PNG's chunks, walked by their lengths, reach the end chunk.
bool pngIsWhole(const QByteArray &bytes) {
  const qsizetype n = bytes.size();
  qsizetype pos = 8;
  while (pos + 8 <= n) {
    const qint64 length = bigEndian(bytes, pos, 4);
    const QByteArray type = bytes.mid(pos + 4, 4);
    pos += 12 + length;
    if (pos > n) return false;
    if (type == "IEND") return true;
  }
  return false;
}

// Whether the file holds as many bytes as its header says it has (WebP's RIFF size, BMP's file
// size): their readers show a cut file's missing part blank without a word.
bool holdsItsStatedLength(const QByteArray &bytes) {
  if (isWebp(bytes)) return qint64(bytes.size()) >= 8 + qint64(littleEndian32(bytes, 4));
  if (isBmp(bytes)) return qint64(bytes.size()) >= qint64(littleEndian32(bytes, 2));
  return true;
}

// Whether a picture of the kinds walked here reaches its end.
std::optional<bool> walkedToItsEnd(const QByteArray &bytes) {
  if (isJpeg(bytes)) return jpegIsWhole(bytes);
  if (isPng(bytes)) return pngIsWhole(bytes);
  if (isWebp(bytes) || isBmp(bytes)) return holdsItsStatedLength(bytes);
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

Result check(const QByteArray &bytes) {
  Result result;
  result.size = ImageCodec::headerSize(bytes);
  if (!result.size.isValid() || result.size.isEmpty()) {
    result.size = {};
    result.refusal = QStringLiteral(u"الملف ليس صورة يمكن قراءتها");
    return result;
  }
  const qint64 pixels = qint64(result.size.width()) * qint64(result.size.height());
  if (pixels > (isJpeg(bytes) ? mostJpegPixels : mostWholePixels)) {
    result.refusal = QStringLiteral(u"الصورة كبيرة جداً: %1×%2؛ صغّر أبعادها (مثل 4000×3000) ثم اخترها من جديد.")
                         .arg(result.size.width())
                         .arg(result.size.height());
    return result;
  }
  // A picture whose end is missing decodes half grey (JPEG, BMP, WebP) or not at all. The common
  // kinds are walked to their end; any other is decoded once to know.
  if (const std::optional<bool> whole = walkedToItsEnd(bytes)) {
    if (!*whole)
      result.refusal =
          QStringLiteral(u"الصورة ناقصة: الملف مقطوع قبل نهايته (ربما لم يكتمل تنزيله أو نسخه)؛ اختر نسخة كاملة منها.");
  } else if (!decodes(bytes)) {
    result.refusal = QStringLiteral(u"الصورة تالفة أو ناقصة ولا يمكن فتحها؛ اختر نسخة سليمة منها.");
  }
  return result;
}

}  // namespace picture_check
