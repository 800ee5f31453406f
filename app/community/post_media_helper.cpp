#include "community/post_media_helper.h"

#include <QSet>

#include "services/image_compression_service.h"
#include "teacher_accounts/teacher_auth_service.h"

qsizetype PostMediaHelper::estimateInlineDataBytes(const QStringList &images) {
  qsizetype total = 0;
  for (const QString &image : images)
    if (isInline(image)) total += image.size();
  return total;
}

QStringList PostMediaHelper::extractImageUrls(const Json &post) {
  QStringList out;
  QSet<QString> seen;
  if (post.is_object() && post.contains("imageUrls") && post["imageUrls"].is_array()) {
    for (const Json &entry : post["imageUrls"]) {
      const QString s = json::asText(entry).trimmed();
      if (s.isEmpty() || seen.contains(s)) continue;
      seen << s;
      out << s;
    }
  }
  const QString single =
      post.is_object() && post.contains("imageUrl") ? json::asText(post["imageUrl"]).trimmed() : QString();
  if (!single.isEmpty() && !seen.contains(single) && out.isEmpty()) out << single;
  return out;
}

std::optional<QByteArray> PostMediaHelper::tryDecodeDataUri(const QString &image) {
  if (!isInline(image)) return std::nullopt;
  const qsizetype comma = image.indexOf(QLatin1Char(','));
  const QByteArray text = (comma < 0 ? image : image.mid(comma + 1)).toLatin1();
  auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded) return std::nullopt;
  return *decoded;
}

namespace {
QCoro::Task<QString> inlineAt(QByteArray bytes, int maxDimension, int quality) {
  const QByteArray jpeg = co_await ImageCompressionService::compressImage(bytes, maxDimension, quality);
  co_return QString::fromUtf8("data:image/jpeg;base64,") + QString::fromLatin1(jpeg.toBase64());
}
}  // namespace

QCoro::Task<PreparedImages> PostMediaHelper::prepare(QStringList current, QList<PickedImage> picked) {
  PreparedImages result{current, false};
  qsizetype inlineSize = estimateInlineDataBytes(result.images);
  for (const PickedImage &p : picked) {
    if (result.images.size() >= maxImages) break;
    const QString kind = QString::fromUtf8("posts");
    QString image = co_await TeacherAuthService::uploadTeacherImage(p.bytes, p.name, kind, 800, 68);
    if (isInline(image)) {
      if (inlineSize + image.size() > firstBudget || image.size() > oneInlineLimit)
        image = co_await inlineAt(p.bytes, 480, 48);
      if (inlineSize + image.size() > secondBudget || image.size() > oneInlineLimit)
        image = co_await inlineAt(p.bytes, 360, 40);
      // The first image of a post is always kept, whatever its size.
      if (!image.isEmpty() && inlineSize + image.size() > hardBudget && !result.images.isEmpty()) {
        result.skippedLarge = true;
        continue;
      }
      inlineSize += image.size();
    }
    result.images << image;
  }
  co_return result;
}
