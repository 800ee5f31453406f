#include "library/pdf_fetcher.h"

#include <QCoroSignal>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrlQuery>
#include <stdexcept>

#include "library/html_links.h"
#include "library/library_hosts.h"
#include "library/text_hashes.h"
#include "platform/cloud/file_content.h"
#include "platform/core/atomic_file_writer.h"
#include "platform/core/detached_task.h"
#include "platform/core/asset_bundle.h"
#include "platform/core/folders.h"
#include "platform/core/http_client.h"
#include "platform/core/http_download.h"
#include "library/library_log.h"
#include "platform/core/network_address_guard.h"
#include "platform/core/user_facing_error.h"

namespace {

constexpr int kMaxTried = 16;
constexpr qint64 kPageLimit = 2097152;
constexpr qint64 kFileLimit = 262144000;
constexpr qint64 kDayUs = 86400000000LL;
const char *kNoPdf = "تعذر العثور على PDF صالح. قد يكون الرابط خاصًا أو غير متاح.";

qint64 wholeDaysSinceModified(const QFileInfo &file) {
  const qint64 us = file.lastModified().msecsTo(QDateTime::currentDateTime()) * 1000;
  return us / kDayUs;
}

bool isDriveHost(const QString &host) {
  return host == LibraryHosts::driveFileHost() || host == LibraryHosts::driveDownloadHost();
}

bool allowedAddress(const QUrl &url) {
  return network_guard::isPublicWebAddress(url, LibraryHosts::loopbackLinksAllowed());
}

void sweep(const QString &folder) {
  const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
  for (const QFileInfo &file : files) {
    if (wholeDaysSinceModified(file) >= 7) QFile::remove(file.absoluteFilePath());
  }
}

// Searches for one cache file wait for each other: two pages would share its part file.
QHash<QString, QPointer<QObject>> &searchesInFlight() {
  static QHash<QString, QPointer<QObject>> searches;
  return searches;
}

}  // namespace

namespace pdf_fetch_detail {

// Forgets a search in flight when it ends, however it ends.
class InFlightRelease {
 public:
  explicit InFlightRelease(QString path) : path_(std::move(path)) {}
  ~InFlightRelease();

 private:
  QString path_;
};

// A download that found no room on the disk ends the search: every other address would too. Its
// reason (a full disk) is the one failure the user is told as it is, since the general advice to
// check the connection would send them the wrong way.
class DiskFull : public UserFacingError {
 public:
  using UserFacingError::UserFacingError;
};

class Search {
 public:
  Search(QString cachePath, std::function<void(double)> onProgress)
      : cachePath_(std::move(cachePath)),
        partPath_(cachePath_ + QStringLiteral(".part")),
        onProgress_(std::move(onProgress)) {}
  ~Search() { QFile::remove(partPath_); }

  void append(const std::optional<QUrl> &link) {
    if (link) candidates_.append(*link);
  }

  void addLinks(const QByteArray &utf8Html, const QUrl &page) {
    const HtmlLinks found = readHtmlLinks(utf8Html);
    for (const QString &raw : found.links) append(PdfFetcher::candidate(raw, page));
    if (!isDriveHost(page.host())) return;
    for (const HtmlForm &form : found.forms) {
      const QUrl target = page.resolved(QUrl(form.action.value_or(page.toString())));
      if (target.scheme() != QLatin1String("https") || !isDriveHost(target.host())) continue;
      if (!form.method.isEmpty() && form.method.toLower() != QLatin1String("get")) continue;
      QUrlQuery query(target);
      for (const auto &[name, value] : form.inputs) {
        query.removeAllQueryItems(name);
        query.addQueryItem(name, value);
      }
      if (!query.hasQueryItem(QStringLiteral("id"))) continue;
      QUrl link = target;
      link.setQuery(query);
      if (allowedAddress(link)) candidates_.prepend(link);
    }
  }

  QCoro::Task<QString> run(const Post &post) {
    std::optional<QUrl> article;
    const QUrl parsed(post.articleUrl);
    if (parsed.isValid()) article = parsed;
    const QUrl base = article ? *article : LibraryHosts::siteRoot();
    if (post.fileUrl) append(PdfFetcher::candidate(*post.fileUrl, base));
    if (post.previewUrl) append(PdfFetcher::candidate(*post.previewUrl, base));
    bool articleFetched = false;
    while (tried_.size() < kMaxTried) {
      if (candidates_.isEmpty()) {
        if (articleFetched || !article) break;
        co_await fetchArticle(*article);
        if (candidates_.isEmpty()) break;
        articleFetched = true;
      }
      const QUrl next = candidates_.takeFirst();
      const QString key = next.toString();
      if (tried_.contains(key)) continue;
      tried_.insert(key);
      progress(0);
      try {
        if (co_await tryCandidate(next)) co_return cachePath_;
      } catch (const DiskFull &) {
        throw;
      } catch (const std::exception &e) {
        qCWarning(lcLibrary).noquote() << QStringLiteral("PdfFetcher fetch error: one candidate failed: ") +
                                              QString::fromUtf8(e.what());
      }
      QFile::remove(partPath_);
    }
    throw std::runtime_error(kNoPdf);
  }

 private:
  void progress(double value) {
    if (onProgress_) onProgress_(value);
  }

  QCoro::Task<> fetchArticle(const QUrl &article) {
    if (!allowedAddress(article)) throw std::runtime_error("the article address is not a public web address");
    HttpRequestOptions options;
    options.timeoutMs = 30000;
    options.maxBytes = kPageLimit;
    options.maxRedirects = 8;
    const HttpResponse response = co_await HttpClient::get(article, options);
    if (!response.error.isEmpty() && !response.tooLarge) throw std::runtime_error(response.error.toStdString());
    if (response.status != 200 || response.tooLarge) co_return;
    const QByteArray type = response.header("Content-Type");
    static const QRegularExpression charsetPattern(QStringLiteral("charset=\"?([^\";\\s]+)"),
                                                   QRegularExpression::CaseInsensitiveOption);
    const auto charset = charsetPattern.match(QString::fromLatin1(type));
    QString text;
    if (charset.hasMatch()) {
      QStringDecoder decoder(charset.captured(1).toLatin1().constData());
      text = decoder.isValid() ? QString(decoder.decode(response.body)) : QString::fromLatin1(response.body);
    } else {
      text = QString::fromLatin1(response.body);
    }
    addLinks(text.toUtf8(), article);
  }

  QCoro::Task<bool> tryCandidate(const QUrl &link) {
    AtomicFileWriter part(partPath_);
    FileWriteResult stored{FileWriteResult::Failure::other, QStringLiteral("the download file was not opened")};
    bool opened = false;
    bool html = false;
    std::optional<qint64> announced;
    QByteArray head;
    qint64 total = 0;
    HttpDownloadOptions options;
    options.headers = {{"User-Agent", "Mozilla/5.0"}};
    options.allowUrl = allowedAddress;
    int status = 0;
    const std::function<void(const HttpDownloadHead &)> onHead = [&](const HttpDownloadHead &h) {
      status = h.status;
      if (status != 200) return;
      announced = h.contentLength;
      html = h.contentType.toLower().contains("text/html");
      stored = part.open();
      opened = stored.ok();
    };
    const std::function<QString(const QByteArray &)> onPiece = [&](const QByteArray &piece) -> QString {
      if (!opened) return QStringLiteral("the download file could not be written");
      total += piece.size();
      if (head.size() < 5) head += piece.left(5 - head.size());
      const bool pdfHead = head.size() == 5 && head == "%PDF-";
      if (total > kFileLimit || (total > kPageLimit && (!pdfHead || html)))
        return QStringLiteral(u"تجاوز الملف الحجم المسموح للمعاينة");
      stored = part.write(piece);
      if (!stored.ok()) return QStringLiteral("the download file could not be written: ") + stored.detail;
      if (announced && *announced >= 1) progress(std::clamp(static_cast<double>(total) / *announced, 0.0, 1.0));
      return {};
    };
    // Named, not temporaries inside the co_await: the compiler mishandles those.
    const HttpDownloadResult result = co_await HttpDownload::get(link, options, onHead, onPiece);
    if (opened && stored.ok()) stored = part.commit();
    // No other address can be stored either: the user reads why, not that no file was found.
    if (opened && stored.diskFull()) throw DiskFull(stored.reasonFor(QFileInfo(cachePath_).fileName()));
    if (!result.error.isEmpty()) throw std::runtime_error(result.error.toStdString());
    if (status != 200) co_return false;
    if (announced && total != *announced) throw std::runtime_error("لم يكتمل تنزيل الملف");
    if (!stored.ok()) throw std::runtime_error(stored.detail.toStdString());
    if (PdfFetcher::isPdf(partPath_)) {
      QFile::remove(cachePath_);
      if (!QFile::rename(partPath_, cachePath_)) throw std::runtime_error("the cache file could not be written");
      progress(1);
      co_return true;
    }
    QFile page(partPath_);
    if (page.size() <= kPageLimit && page.open(QIODevice::ReadOnly)) addLinks(page.readAll(), link);
    co_return false;
  }

  QString cachePath_;
  QString partPath_;
  std::function<void(double)> onProgress_;
  QList<QUrl> candidates_;
  QSet<QString> tried_;
};

}  // namespace pdf_fetch_detail

using pdf_fetch_detail::InFlightRelease;
using pdf_fetch_detail::Search;

pdf_fetch_detail::InFlightRelease::~InFlightRelease() { searchesInFlight().remove(path_); }

// The process's own temporary folder goes when the app closes; previews are kept for a week and
// the reader's resume card points at them, so they live in the user's own data folder.
QString PdfFetcher::previewCacheFolder() {
  return Folders::ensure(Folders::appData() + QStringLiteral("/pdf_previews"));
}

QString PdfFetcher::cacheFilePath(const Post &post) {
  const QString key = post.id + QLatin1Char('|') + (post.fileUrl ? *post.fileUrl : post.articleUrl);
  return previewCacheFolder() + QLatin1Char('/') + fnv1aHex(key.toUtf8()) + QStringLiteral(".pdf");
}

bool PdfFetcher::isPdf(const QString &path) {
  QFile file(path);
  if (!file.exists() || file.size() < 8 || !file.open(QIODevice::ReadOnly)) return false;
  // The same check of the bytes the embedded store makes of an upload, as the online store
  // makes none.
  return file_content::typeOf(file.read(file_content::kHeadBytes)) == QLatin1String("application/pdf");
}

bool PdfFetcher::isPreviewCopy(const QString &path) { return Folders::holds(previewCacheFolder(), path); }

bool PdfFetcher::removePreviewCopy(const QString &path) { return isPreviewCopy(path) && QFile::remove(path); }

QString PdfFetcher::safeName(const QString &title) {
  QString name;
  for (const QChar c : title) {
    if (QStringLiteral("\\/:*?\"<>|").contains(c) || c.unicode() < 0x20 || c.unicode() == 0x7F) continue;
    name += c;
  }
  // No name of dots alone, and none that hides itself or climbs a folder.
  while (name.contains(QLatin1String(".."))) name.replace(QLatin1String(".."), QLatin1String("."));
  name = name.trimmed();
  while (name.startsWith(QLatin1Char('.'))) name.remove(0, 1);
  name = name.trimmed();
  if (name.size() > 80) name = name.left(80);
  if (name.isEmpty()) name = QStringLiteral("vespra_file");
  return name + QStringLiteral(".pdf");
}

std::optional<QUrl> PdfFetcher::candidate(const QString &raw, const QUrl &base) {
  const QUrl link = base.resolved(QUrl(raw.trimmed()));
  const QString scheme = link.scheme().toLower();
  if (scheme != QLatin1String("https") && scheme != QLatin1String("http")) return std::nullopt;
  if (!allowedAddress(link)) return std::nullopt;
  if (isDriveHost(link.host())) {
    static const QRegularExpression fileD(QStringLiteral("/file/d/([A-Za-z0-9_-]+)"));
    static const QRegularExpression wholeId(QStringLiteral("^[A-Za-z0-9_-]+$"));
    const QUrlQuery query(link);
    QString id;
    if (const auto m = fileD.match(link.path()); m.hasMatch()) {
      id = m.captured(1);
    } else if (query.hasQueryItem(QStringLiteral("id"))) {
      id = query.queryItemValue(QStringLiteral("id"), QUrl::FullyDecoded);
    } else {
      return std::nullopt;
    }
    if (!wholeId.match(id).hasMatch()) return std::nullopt;
    if (link.host() == LibraryHosts::driveDownloadHost()) return link;
    QUrl direct;
    direct.setScheme(QStringLiteral("https"));
    direct.setHost(LibraryHosts::driveDownloadHost());
    direct.setPath(QStringLiteral("/download"));
    QUrlQuery out;
    out.addQueryItem(QStringLiteral("id"), id);
    out.addQueryItem(QStringLiteral("export"), QStringLiteral("download"));
    if (query.hasQueryItem(QStringLiteral("resourcekey")))
      out.addQueryItem(QStringLiteral("resourcekey"), query.queryItemValue(QStringLiteral("resourcekey")));
    direct.setQuery(out);
    return direct;
  }
  if (link.path().toLower().endsWith(QLatin1String(".pdf")) || link.query().toLower().contains(QLatin1String(".pdf")))
    return link;
  return std::nullopt;
}

std::optional<QString> PdfFetcher::bundledCopy(const Post &post) {
  static const QRegularExpression plainId(QStringLiteral("^[A-Za-z0-9_-]{1,80}$"));
  if (!plainId.match(post.id).hasMatch()) return std::nullopt;
  const QString name = QStringLiteral("assets/library/") + post.id + QStringLiteral(".pdf");
  if (!AssetBundle::exists(name)) return std::nullopt;
  const QString path = AssetBundle::path(name);
  return isPdf(path) ? std::optional<QString>(path) : std::nullopt;
}

QCoro::Task<QString> PdfFetcher::obtainPdf(Post post, std::function<void(double)> onProgress) {
  const QString folder = previewCacheFolder();
  const QString cachePath = cacheFilePath(post);
  auto &inFlight = searchesInFlight();
  while (inFlight.value(cachePath)) co_await untilDestroyed(inFlight.value(cachePath).data());
  const QFileInfo cached(cachePath);
  if (isPdf(cachePath) && wholeDaysSinceModified(cached) < 7) {
    if (onProgress) onProgress(1);
    co_return cachePath;
  }
  sweep(folder);
  auto marker = std::make_unique<QObject>();
  inFlight.insert(cachePath, marker.get());
  const InFlightRelease release(cachePath);
  if (auto bundled = bundledCopy(post)) {
    if (const FileWriteResult copied = AtomicFileWriter::copyWhole(*bundled, cachePath); copied.ok()) {
      QFile(cachePath).setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime);
      if (onProgress) onProgress(1);
      co_return cachePath;
    } else {
      qCWarning(lcLibrary).noquote() << QStringLiteral("PdfFetcher bundled copy error: ") + copied.detail;
    }
  }
  Search search(cachePath, onProgress);
  co_return co_await search.run(post);
}
