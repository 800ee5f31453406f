/*
 * Answers named method calls by saving, opening and sharing files on the desktop. A call enters
 * through invokeMethod, which turns its arguments into a map and picks a handler. The saving
 * handlers choose a cleaned name, write into a workspace folder and record the path in one shared
 * set, and openFile accepts only paths found there. Saving therefore has to come before opening
 * within the same run.
 */
#include "shell/services/app_files_channel.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

#include "platform/clipboard.h"
#include "platform/clock.h"
#include "platform/config.h"
#include "platform/log.h"
#include "platform/platform_services.h"
#include "platform/url_launcher.h"
#include "shell/services/global_snack_bar_hook.h"
#include "shell/services/platform_runtime.h"

namespace {

// Only files this app saved may be handed to the desktop to open: a path from elsewhere
// (a link, a document) must not start arbitrary programs.
QSet<QString> &savedFiles() {
  // Kept in memory for the life of the process and filled by the saving handlers, so a file saved
  // in an earlier run is refused until it is saved again.
  static QSet<QString> files;
  return files;
}

// Returns the first key that holds a value, so the order of the keys is their priority. A key
// holding an empty text still ends the search; a null string means that none was found.
QString text(const QVariantMap &args, std::initializer_list<const char *> keys) {
  for (const char *key : keys) {
    const auto it = args.constFind(QString::fromLatin1(key));
    if (it != args.constEnd() && it->isValid() && !it->isNull()) return it->toString();
  }
  return {};
}

// No result means there were no usable bytes, which is different from an empty array: an empty
// list still counts as content and writes an empty file.
std::optional<QByteArray> bytesOf(const QVariantMap &args) {
  const QVariant value = args.value(QStringLiteral("bytes"));
  if (value.typeId() == QMetaType::QByteArray) return value.toByteArray();
  if (value.typeId() == QMetaType::QVariantList) {
    QByteArray out;
    for (const QVariant &v : value.toList()) {
      bool ok = false;
      const int b = v.toInt(&ok);
      // One entry that is not a number rejects the whole list, so a damaged file is never written
      // in part.
      if (!ok) return std::nullopt;
      // Only the low eight bits are kept: 255 stays 255, 256 becomes 0 and -1 becomes 255.
      out.append(static_cast<char>(b & 0xFF));
    }
    return out;
  }
  return std::nullopt;
}

// QSaveFile writes to a temporary file and replaces the destination at commit, so a failed write
// leaves an earlier file as it was and throws.
void writeReplacing(const QString &destination, const QByteArray &bytes) {
  QSaveFile file(destination);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    throw std::runtime_error("could not write " + QFileInfo(destination).fileName().toStdString());
  }
}

void copyReplacing(const QString &source, const QString &destination) {
  // Source and destination can be the same file; without this return the removal below would
  // delete the only copy.
  if (QFileInfo(source).canonicalFilePath() == QFileInfo(destination).canonicalFilePath()) return;
  // QFile::copy refuses to overwrite, so an existing destination has to go first.
  QFile::remove(destination);
  if (!QFile::copy(source, destination)) {
    throw std::runtime_error("could not copy to " + QFileInfo(destination).fileName().toStdString());
  }
}

QString nameOrDefault(const QVariantMap &args, const QString &defaultName, const QString &extension) {
  QString name = text(args, {"fileName", "title"});
  // The default replaces only a missing name. An empty one goes on to sanitizeFileName and gets
  // its fixed fallback there.
  if (name.isNull()) name = defaultName;
  return AppFilesChannel::sanitizeFileName(name, extension);
}

// Writes the "bytes" argument, or else copies the first existing source file named by the
// given keys, to the destination; false when there was neither.
bool writeBytesOrCopy(const QVariantMap &args, std::initializer_list<const char *> sourceKeys,
                      const QString &destination) {
  // Bytes win over a source path when both are given. A failed write or copy throws, while false
  // means only that there was nothing to save.
  if (auto bytes = bytesOf(args)) {
    writeReplacing(destination, *bytes);
    return true;
  }
  const QString source = text(args, sourceKeys);
  if (source.isEmpty() || !QFileInfo(source).isFile()) return false;
  copyReplacing(source, destination);
  return true;
}

// Returns the saved path, or an empty value when there was nothing to save. Saving again under the
// same name replaces the earlier file.
QCoro::Task<QVariant> savePdf(QVariantMap args) {
  const QString name =
      nameOrDefault(args, QStringLiteral("Tarnavelo_%1.pdf").arg(Clock::nowMs()), QStringLiteral(".pdf"));
  const QString destination = PlatformRuntime::workspaceDir(QStringLiteral("PDFs")) + QLatin1Char('/') + name;
  if (!writeBytesOrCopy(args, {"sourcePath", "path", "source"}, destination)) co_return QVariant();
  savedFiles().insert(QFileInfo(destination).absoluteFilePath());
  GlobalSnackBarHook::show(QStringLiteral(u"تم حفظ الملف: ") + name + QStringLiteral(u" في مجلد المستندات"),
                           QStringLiteral(u"فتح المجلد"),
                           [destination] { PlatformRuntime::revealInExplorer(destination, true); });
  co_return destination;
}

// An empty path gives an empty value and a path not recorded by a save gives false; otherwise the
// desktop's answer is passed on.
QCoro::Task<QVariant> openFile(QVariantMap args) {
  QString path = text(args, {"uri", "path"}).trimmed();
  if (path.isEmpty()) co_return QVariant();
  // A file URL must become a local path first, since the set holds plain absolute paths.
  if (path.startsWith(QStringLiteral("file:"))) path = QUrl(path).toLocalFile();
  if (!savedFiles().contains(QFileInfo(path).absoluteFilePath())) {
    logging::line(QStringLiteral("AppFilesChannel openFile error: not a file saved by the app"));
    co_return false;
  }
  co_return co_await PlatformRuntime::openLocalFileOnDesktop(path);
}

QCoro::Task<QVariant> shareImage(QVariantMap args) {
  const QString name =
      nameOrDefault(args, QStringLiteral("Tarnavelo_Card_%1.png").arg(Clock::nowMs()), QStringLiteral(".png"));
  const QString destination = PlatformRuntime::workspaceDir(QStringLiteral("Exports")) + QLatin1Char('/') + name;
  writeBytesOrCopy(args, {"path"}, destination);  // nothing to save still reveals and copies the text
  savedFiles().insert(QFileInfo(destination).absoluteFilePath());
  const QString caption = text(args, {"text", "caption"}).trimmed();
  if (!caption.isEmpty()) Clipboard::setText(caption);
  co_await PlatformRuntime::revealInExplorer(destination, true);
  GlobalSnackBarHook::show(caption.isEmpty() ? QStringLiteral(u"تم حفظ الصورة في مجلد Exports")
                                             : QStringLiteral(u"تم حفظ الصورة في مجلد Exports ونسخ النص إلى الحافظة"));
  co_return QVariant();
}

QVariant shareArticle(const QVariantMap &args) {
  const QString value = text(args, {"text"}).trimmed();
  if (value.isEmpty()) return {};
  Clipboard::setText(value);
  GlobalSnackBarHook::show(QStringLiteral(u"تم نسخ النص إلى الحافظة للمشاركة"));
  return {};
}

QVariant openPlayStore() {
  const QString host = Config::value(QStringLiteral("endpoints.webHost"));
  const auto &launcher = Platform::services().urlLauncher;
  // False tells the caller that no page was opened, because the host is not configured or there is
  // no launcher.
  if (host.isEmpty() || !launcher) return false;
  return launcher->open(QUrl(host + QStringLiteral("/download")));
}

}  // namespace

// Each forbidden character becomes one underscore: " a/b:c " with ".pdf" gives "a_b_c.pdf". The
// extension is compared without regard to case, so "Report.PDF" stays as it is.
QString AppFilesChannel::sanitizeFileName(const QString &raw, const QString &extension) {
  QString name = raw.trimmed();
  for (QChar bad : QStringLiteral("\\/:*?\"<>|")) name.replace(bad, QLatin1Char('_'));
  if (name.isEmpty()) name = QStringLiteral("Tarnavelo_File");
  if (name.toLower().endsWith(extension.toLower())) return name;
  return name + extension;
}

QCoro::Task<QVariant> AppFilesChannel::invokeMethod(QString method, QVariant arguments) {
  // Arguments that are not a map count as an empty map, so each handler then meets its
  // missing-argument case.
  const QVariantMap args = arguments.typeId() == QMetaType::QVariantMap ? arguments.toMap() : QVariantMap{};
  if (method == QStringLiteral("getInitialLink")) co_return QVariant();
  if (method == QStringLiteral("savePdf")) co_return co_await savePdf(args);
  if (method == QStringLiteral("openFile")) co_return co_await openFile(args);
  if (method == QStringLiteral("shareImage")) co_return co_await shareImage(args);
  if (method == QStringLiteral("shareArticle")) co_return shareArticle(args);
  if (method == QStringLiteral("openPlayStore")) co_return openPlayStore();
  logging::line(QStringLiteral("AppFilesChannel desktop unhandled method: ") + method);
  co_return QVariant();
}

void AppFilesChannel::resetForTesting() { savedFiles().clear(); }
