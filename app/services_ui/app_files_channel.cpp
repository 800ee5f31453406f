#include "services_ui/app_files_channel.h"

#include <QFileInfo>
#include <QUrl>
#include <optional>

#include "platform/core/clipboard.h"
#include "platform/core/clock.h"
#include "platform/core/config.h"
#include "services_ui/services_ui_log.h"
#include "platform/core/platform_services.h"
#include "platform/ui/file_saved_message.h"
#include "platform/core/url_launcher.h"
#include "platform/core/workspace_files.h"
#include "services/global_snack_bar_hook.h"

namespace {

QString text(const QVariantMap &args, std::initializer_list<const char *> keys) {
  for (const char *key : keys) {
    const auto it = args.constFind(QString::fromLatin1(key));
    if (it != args.constEnd() && it->isValid() && !it->isNull()) return it->toString();
  }
  return {};
}

std::optional<QByteArray> bytesOf(const QVariantMap &args) {
  const QVariant value = args.value(QStringLiteral("bytes"));
  if (value.typeId() == QMetaType::QByteArray) return value.toByteArray();
  if (value.typeId() == QMetaType::QVariantList) {
    QByteArray out;
    for (const QVariant &v : value.toList()) {
      bool ok = false;
      const int b = v.toInt(&ok);
      if (!ok) return std::nullopt;
      out.append(static_cast<char>(b & 0xFF));
    }
    return out;
  }
  return std::nullopt;
}

QString nameOrDefault(const QVariantMap &args, const QString &defaultName, const QString &extension) {
  QString name = text(args, {"fileName", "title"});
  if (name.isNull()) name = defaultName;
  return WorkspaceFiles::cleanFileName(name, extension);
}

// Saves the "bytes" argument, or else a copy of the first existing source file named by the
// given keys; nullopt when there was neither.
std::optional<QString> saveBytesOrCopy(const QVariantMap &args, std::initializer_list<const char *> sourceKeys,
                                       const QString &folder, const QString &name) {
  try {
    if (auto bytes = bytesOf(args)) return WorkspaceFiles::save(folder, name, *bytes);
    const QString source = text(args, sourceKeys);
    if (source.isEmpty() || !QFileInfo(source).isFile()) return std::nullopt;
    return WorkspaceFiles::saveCopy(folder, name, source);
  } catch (const std::exception &e) {
    // The callers of the channel take a failure as "no share here" and go on another way: the
    // user still hears that the file was not written.
    WorkspaceFiles::tellFailure(QString::fromUtf8(e.what()));
    throw;
  }
}

QCoro::Task<QVariant> savePdf(QVariantMap args) {
  const QString name =
      nameOrDefault(args, QStringLiteral("Tarnavelo_%1.pdf").arg(Clock::nowMs()), QStringLiteral(".pdf"));
  const auto saved = saveBytesOrCopy(args, {"sourcePath", "path", "source"}, WorkspaceFiles::pdfsFolder(), name);
  if (!saved) co_return QVariant();
  const QString &destination = *saved;
  GlobalSnackBarHook::show(fileSavedMessage(destination), QStringLiteral(u"فتح المجلد"),
                           [destination] { WorkspaceFiles::reveal(destination); });
  co_return destination;
}

QCoro::Task<QVariant> openFile(QVariantMap args) {
  QString path = text(args, {"uri", "path"}).trimmed();
  if (path.isEmpty()) co_return QVariant();
  if (path.startsWith(QStringLiteral("file:"))) path = QUrl(path).toLocalFile();
  co_return WorkspaceFiles::open(path);
}

QCoro::Task<QVariant> shareImage(QVariantMap args) {
  const QString name =
      nameOrDefault(args, QStringLiteral("Tarnavelo_Card_%1.png").arg(Clock::nowMs()), QStringLiteral(".png"));
  const QString folder = WorkspaceFiles::exportsFolder();
  // Nothing to save still shows the folder and copies the text.
  const QString shown = saveBytesOrCopy(args, {"path"}, folder, name).value_or(folder);
  const QString caption = text(args, {"text", "caption"}).trimmed();
  if (!caption.isEmpty()) Clipboard::setText(caption);
  WorkspaceFiles::reveal(shown);
  GlobalSnackBarHook::show((caption.isEmpty()
                                ? QStringLiteral(u"تم حفظ الصورة في مجلد Exports")
                                : QStringLiteral(u"تم حفظ الصورة في مجلد Exports ونسخ النص إلى الحافظة")) +
                           savedBesideNote(shown));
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
  if (host.isEmpty() || !launcher) return false;
  return launcher->open(QUrl(host + QStringLiteral("/download")));
}

}  // namespace

QString AppFilesChannel::sanitizeFileName(const QString &raw, const QString &extension) {
  return WorkspaceFiles::cleanFileName(raw, extension);
}

QCoro::Task<QVariant> AppFilesChannel::invokeMethod(QString method, QVariant arguments) {
  const QVariantMap args = arguments.typeId() == QMetaType::QVariantMap ? arguments.toMap() : QVariantMap{};
  if (method == QStringLiteral("getInitialLink")) co_return QVariant();
  if (method == QStringLiteral("savePdf")) co_return co_await savePdf(args);
  if (method == QStringLiteral("openFile")) co_return co_await openFile(args);
  if (method == QStringLiteral("shareImage")) co_return co_await shareImage(args);
  if (method == QStringLiteral("shareArticle")) co_return shareArticle(args);
  if (method == QStringLiteral("openPlayStore")) co_return openPlayStore();
  qCWarning(lcServicesUi).noquote() << QStringLiteral("AppFilesChannel desktop unhandled method: ") + method;
  co_return QVariant();
}

QCoro::Task<> AppFilesChannel::shareText(QString text) {
  // The map is built apart from the co_await: GCC cannot keep a braced list of literals in a coroutine frame.
  const QVariantMap arguments{{QStringLiteral("text"), std::move(text)}};
  co_await invokeMethod(QStringLiteral("shareArticle"), arguments);
}

void AppFilesChannel::resetForTesting() { WorkspaceFiles::resetForTesting(); }
