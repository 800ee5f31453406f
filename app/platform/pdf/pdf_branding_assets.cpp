#include "platform/pdf/pdf_branding_assets.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QHash>
#include <QRegularExpression>

#include "platform/core/asset_bundle.h"
#include "platform/core/clipboard.h"
#include "platform/core/clock.h"
#include "platform/core/http_client.h"
#include "platform/pdf/pdf_log.h"
#include "platform/pdf/pdf_page_raster.h"
#include "platform/pdf/printing.h"
#include "platform/pdf/shared_pdf_fonts.h"
#include "platform/core/workspace_files.h"

namespace {

constexpr int kPhotoTimeoutMs = 4000;

struct BrandingState {
  QHash<QString, std::optional<QImage>> photos;  // failures are remembered as nullopt
  std::optional<QImage> icon;
};

BrandingState &state() {
  static BrandingState s;
  return s;
}

// Only the picture kinds the app stores, told from their bytes: a stored or downloaded file
// labelled a picture may be a page of HTML, an SVG or a PDF, which the online store does not
// check, and none of those is drawn.
std::optional<QImage> decodeImage(const QByteArray &bytes) {
  if (bytes.isEmpty()) return std::nullopt;
  QBuffer buffer;
  buffer.setData(bytes);
  if (!buffer.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray format = QImageReader::imageFormat(&buffer);
  static const QList<QByteArray> stored = {"jpeg", "png", "gif", "webp"};
  if (!stored.contains(format)) return std::nullopt;
  QImage image;
  if (!image.loadFromData(bytes, format.constData())) return std::nullopt;
  return image;
}

QByteArray inlineImageBytes(const QString &source) {
  const qsizetype comma = source.indexOf(QLatin1Char(','));
  if (comma < 0) return {};
  const auto decoded = QByteArray::fromBase64Encoding(
      source.mid(comma + 1).toLatin1(), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
  return decoded ? *decoded : QByteArray();
}

}  // namespace

QString PdfBrandingAssets::pngFileName(const QString &title) {
  // The title may hold a student's name: every character a file system refuses is replaced.
  const QString trimmed = title.trimmed();
  if (trimmed.isEmpty())
    return QStringLiteral("Tarnavelo_Card_") + QString::number(Clock::nowMs()) + QStringLiteral(".png");
  return WorkspaceFiles::cleanFileName(trimmed, QStringLiteral(".png"));
}

QCoro::Task<std::optional<QImage>> PdfBrandingAssets::loadTeacherPhoto(std::optional<QString> source) {
  const QString key = source.value_or(QString()).trimmed();
  if (key.isEmpty()) co_return std::nullopt;
  if (auto hit = state().photos.constFind(key); hit != state().photos.constEnd()) co_return *hit;

  QByteArray bytes;
  if (key.startsWith(QStringLiteral("data:image"))) {
    bytes = inlineImageBytes(key);
  } else if (key.startsWith(QStringLiteral("http://")) || key.startsWith(QStringLiteral("https://"))) {
    HttpRequestOptions options;
    options.timeoutMs = kPhotoTimeoutMs;
    const HttpResponse response = co_await HttpClient::get(QUrl(key), options);
    if (response.error.isEmpty() && response.status == 200)
      bytes = response.body;
    else
      qCWarning(lcPlatformPdf).noquote() << "PdfBrandingAssets.loadTeacherPhoto error:"
                                         << (response.error.isEmpty() ? QStringLiteral("status %1").arg(response.status)
                                                                      : response.error);
  }
  const std::optional<QImage> photo = decodeImage(bytes);
  state().photos.insert(key, photo);
  co_return photo;
}

QCoro::Task<std::optional<QImage>> PdfBrandingAssets::loadAppIcon() {
  if (!state().icon) {
    const auto bytes = AssetBundle::load(QStringLiteral("assets/images/icon.png"));
    if (bytes) state().icon = decodeImage(*bytes);
  }
  // A copy: co_return of the cached value itself would move it out of the cache.
  const std::optional<QImage> icon = state().icon;
  co_return icon;
}

QString PdfBrandingAssets::teacherInitials(const QString &teacherName) {
  static const QRegularExpression blanks(QStringLiteral("\\s+"));
  const QStringList parts = SharedPdfFonts::clean(teacherName).split(blanks, Qt::SkipEmptyParts);
  if (parts.isEmpty()) return defaultMonogram();
  if (parts.size() == 1) return parts.first().left(2).toUpper();
  return (parts[0].left(1) + parts[1].left(1)).toUpper();
}

QCoro::Task<std::optional<QByteArray>> PdfBrandingAssets::rasterizeFirstPagePng(QByteArray pdfBytes, qreal dpi) {
  const QByteArray png = pdf::rasterizePdfPagePng(pdfBytes, 0, dpi);
  if (png.isEmpty()) co_return std::nullopt;
  co_return png;
}

QCoro::Task<std::optional<QString>> PdfBrandingAssets::sharePdfFirstPageAsPng(QString caption, QString pdfFileName,
                                                                              QByteArray pdfBytes, QString title,
                                                                              qreal dpi) {
  const std::optional<QByteArray> png = co_await rasterizeFirstPagePng(pdfBytes, dpi);
  if (png && !png->isEmpty()) {
    const QString name = pngFileName(title);
    // A picture that cannot be saved is said so by the file facility; the PDF is tried next.
    QString folder;
    try {
      folder = WorkspaceFiles::exportsFolder();
    } catch (const std::exception &e) {
      WorkspaceFiles::tellFailure(QString::fromUtf8(e.what()));
    }
    if (!folder.isEmpty()) {
      if (auto path = WorkspaceFiles::share(folder, name, *png)) {
        if (!caption.trimmed().isEmpty()) Clipboard::setText(caption);
        co_return path;
      }
    }
  }
  co_return sharePdfFile(pdfBytes, pdfFileName);
}

void PdfBrandingAssets::resetForTesting() { state() = BrandingState{}; }
