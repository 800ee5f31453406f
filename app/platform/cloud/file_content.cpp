#include "platform/cloud/file_content.h"

#include <QFileInfo>

#include <QFile>
#include <QStringList>

#include "platform/core/picture_check.h"
#include "platform/core/user_facing_error.h"

namespace file_content {

QString typeOf(const QByteArray &head) {
  if (head.startsWith("%PDF-")) return QStringLiteral("application/pdf");
  if (head.startsWith("\xFF\xD8\xFF")) return QStringLiteral("image/jpeg");
  if (head.startsWith(QByteArray("\x89PNG\r\n\x1A\n", 8))) return QStringLiteral("image/png");
  if (head.startsWith("GIF87a") || head.startsWith("GIF89a")) return QStringLiteral("image/gif");
  if (head.size() >= 12 && head.startsWith("RIFF") && head.mid(8, 4) == "WEBP") return QStringLiteral("image/webp");
  return {};
}

QByteArray pictureFormat(const QByteArray &head) {
  const QString type = typeOf(head);
  if (!type.startsWith(QLatin1String("image/"))) return {};
  return type.mid(6).toLatin1();
}

bool matchesDeclaredType(const QByteArray &head, const QString &contentType) {
  static const QStringList known = {QStringLiteral("application/pdf"), QStringLiteral("image/jpeg"),
                                    QStringLiteral("image/png"), QStringLiteral("image/gif"),
                                    QStringLiteral("image/webp")};
  const QString declared = contentType.trimmed().toLower();
  // Any other image type is refused: it cannot be told from its bytes here.
  if (!known.contains(declared)) return !declared.startsWith(QLatin1String("image/"));
  return typeOf(head) == declared;
}

namespace {
QString kindName(const QString &type) {
  if (type == QLatin1String("application/pdf")) return QStringLiteral(u"ملف PDF");
  if (type == QLatin1String("image/jpeg")) return QStringLiteral(u"صورة JPEG");
  if (type == QLatin1String("image/png")) return QStringLiteral(u"صورة PNG");
  if (type == QLatin1String("image/gif")) return QStringLiteral(u"صورة GIF");
  if (type == QLatin1String("image/webp")) return QStringLiteral(u"صورة WebP");
  return QStringLiteral(u"ملف من نوع لا يُقبل هنا");
}

QString acceptedNames(const QStringList &acceptedTypes) {
  QStringList names;
  for (const QString &type : acceptedTypes) names << kindName(type);
  return names.join(QStringLiteral(u" أو "));
}
}  // namespace

QString refusalFor(const QByteArray &head, qint64 size, const QStringList &acceptedTypes) {
  if (size <= 0 || head.isEmpty())
    return QStringLiteral(u"الملف المختار فارغ (0 بايت)، فلم يُرسل. اختر ") + acceptedNames(acceptedTypes) +
           QStringLiteral(u" فيها محتوى.");
  const QString type = typeOf(head.left(kHeadBytes));
  if (acceptedTypes.contains(type)) return {};
  return QStringLiteral(u"الملف المختار ليس ") + acceptedNames(acceptedTypes) +
         QStringLiteral(u" بحسب محتواه (محتواه ") + kindName(type) +
         QStringLiteral(u" مهما كان امتداد اسمه)، فلم يُرسل. اختر الملف الصحيح.");
}

QString refusalForFile(const QString &path, const QStringList &acceptedTypes) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return QStringLiteral(u"تعذر فتح الملف المختار (") + file.errorString() + QStringLiteral(u")، فلم يُرسل.");
  return refusalFor(file.read(kHeadBytes), file.size(), acceptedTypes);
}

QByteArray readForSending(const QString &path, const QStringList &acceptedTypes) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw UserFacingError(QStringLiteral(u"تعذر فتح الملف المختار (") + file.errorString() +
                          QStringLiteral(u")، فلم يُرسل."));
  QByteArray bytes = file.readAll();
  if (const QString refusal = refusalFor(bytes.left(kHeadBytes), bytes.size(), acceptedTypes); !refusal.isEmpty())
    throw UserFacingError(refusal);
  return bytes;
}

QByteArray readPictureForSending(const QString &path, const QStringList &acceptedTypes) {
  QByteArray bytes = readForSending(path, acceptedTypes);
  if (!typeOf(bytes.left(kHeadBytes)).startsWith(QLatin1String("image/"))) return bytes;
  if (const QString refusal = picture_check::check(bytes, QFileInfo(path).fileName()).refusal; !refusal.isEmpty())
    throw UserFacingError(refusal);
  return bytes;
}

}  // namespace file_content
