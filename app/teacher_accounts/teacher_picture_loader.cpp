/*
 * Turns a teacher image value into a QImage of the wanted size. The ready function answers without
 * waiting, by decoding inline text or looking into the shared cache. The load function also
 * fetches bytes over HTTP or from the app's data folder, decodes them and stores the outcome under
 * value and size. A later ready call with the same arguments then finds the picture, until the
 * cache is emptied.
 */
#include "teacher_accounts/teacher_picture_loader.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QUrl>

#include "platform/cloud/file_content.h"
#include "platform/core/folders.h"
#include "platform/core/http_client.h"
#include "teacher_accounts/teacher_images.h"

namespace {

constexpr qsizetype kPictureCacheCap = 200;
constexpr qint64 kPictureMaxBytes = 8 * 1024 * 1024;

QHash<QString, QImage> &pictureCache() {
  static QHash<QString, QImage> cache;
  return cache;
}

// The size is part of the key, so each size is cached separately: 64 by 64 gives "64x64|" and the
// value, no size gives "-1x-1|".
QString cacheKey(const QString &value, QSize size) {
  return QStringLiteral("%1x%2|").arg(size.width()).arg(size.height()) + value;
}

QImage decodeAt(const QByteArray &bytes, QSize size) {
  const QByteArray format = file_content::pictureFormat(bytes.left(file_content::kHeadBytes));
  if (format.isEmpty()) return {};
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, format);
  // Holds the reader to the type found from the first bytes instead of letting it probe for
  // another.
  reader.setDecideFormatFromContent(false);
  if (size.isValid()) {
    const QSize full = reader.size();
    // Scales to cover the box but never enlarges: 800x400 for a 100x100 box becomes 200x100, while
    // 50x50 stays 50x50.
    if (full.isValid()) reader.setScaledSize(full.scaled(size, Qt::KeepAspectRatioByExpanding).boundedTo(full));
  }
  return reader.read();
}

// Only the app's own stored files, never any other path a profile might name.
bool isOwnStoredFile(const QUrl &url) {
  if (!url.isLocalFile()) return false;
  const QString path = QDir::cleanPath(QFileInfo(url.toLocalFile()).absoluteFilePath());
  // The closing slash keeps a sibling folder whose name merely begins like the root from matching.
  // Both paths are cleaned first, so ".." parts cannot hide where the file lies.
  const QString root = QDir::cleanPath(QDir(Folders::appData()).absolutePath()) + QLatin1Char('/');
  return path.startsWith(root);
}

void remember(const QString &key, const QImage &image) {
  // At 200 pictures the whole cache is emptied rather than one entry chosen; dropped pictures are
  // loaded again on demand.
  if (pictureCache().size() >= kPictureCacheCap) pictureCache().clear();
  pictureCache().insert(key, image);
}

}  // namespace

namespace teacher_pictures {

QImage decodeChecked(const QByteArray &bytes, QSize decodeSize) { return decodeAt(bytes, decodeSize); }

QImage ready(const QString &value, QSize decodeSize, bool inlineAfterLastComma) {
  if (value.isEmpty()) return {};
  if (teacher_images::isInline(value))
    return decodeAt(teacher_images::inlineBytes(value, inlineAfterLastComma), decodeSize);
  return pictureCache().value(cacheKey(value, decodeSize));
}

QCoro::Task<QImage> load(QString value, QSize decodeSize, bool inlineAfterLastComma) {
  if (value.isEmpty()) co_return QImage();
  if (teacher_images::isInline(value)) co_return ready(value, decodeSize, inlineAfterLastComma);
  const QString key = cacheKey(value, decodeSize);
  // Tests for the key, not for a picture, because a cached null image is also an answer.
  if (pictureCache().contains(key)) co_return pictureCache().value(key);
  const QUrl url(value);
  QByteArray bytes;
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
    HttpRequestOptions options;
    options.timeoutMs = 15000;
    options.maxBytes = kPictureMaxBytes;
    options.maxRedirects = 3;
    const HttpResponse response = co_await HttpClient::get(url, options);
    if (response.ok()) bytes = response.body;
  } else if (isOwnStoredFile(url)) {
    QFile file(url.toLocalFile());
    if (file.size() <= kPictureMaxBytes && file.open(QIODevice::ReadOnly)) bytes = file.readAll();
  }
  const QImage image = bytes.isEmpty() ? QImage() : decodeAt(bytes, decodeSize);
  // Failures are stored too, so a broken address is not requested again until the cache is
  // emptied.
  remember(key, image);
  co_return image;
}

}  // namespace teacher_pictures
