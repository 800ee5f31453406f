#include "free_exam/free_exam_image_picker.h"

#include <QFile>
#include <QFileInfo>
#include <stdexcept>

#include "platform/core/image_codec.h"
#include "platform/core/picture_check.h"
#include "platform/core/user_facing_error.h"

namespace free_exam_images {

namespace {
[[noreturn]] void refuse(const QString &reason) { throw UserFacingError(reason); }
const QString kTooLarge = QStringLiteral(u"حجم الصورة أكبر من 1 ميجابايت، اختر صورة أصغر أو صغّرها أولاً");
const QString kFileTooLarge = QStringLiteral(u"حجم الملف أكبر من 32 ميجابايت، اختر صورة أصغر");
}  // namespace

QString encodePicked(const QByteArray &bytes) {
  if (bytes.size() > maxImageBytes) refuse(kTooLarge);
  if (ImageCodec::decode(bytes).isNull()) refuse(QStringLiteral(u"الملف ليس صورة يمكن قراءتها"));
  return QString::fromLatin1(bytes.toBase64());
}

QByteArray readPickedFile(const QString &path) {
  if (QFileInfo(path).size() > maxPickedFileBytes) refuse(kFileTooLarge);
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) refuse(QStringLiteral(u"تعذر فتح الملف"));
  QByteArray bytes = file.read(maxPickedFileBytes + 1);
  if (bytes.size() > maxPickedFileBytes) refuse(kFileTooLarge);
  // Told before the picture is shrunk: its size in pixels, and a file cut short (which would go
  // into the exam half grey once re-encoded).
  if (const QString refusal = picture_check::check(bytes, QFileInfo(path).fileName()).refusal; !refusal.isEmpty())
    refuse(refusal);
  return bytes;
}

}  // namespace free_exam_images
