/*
 * Checks each address against a short list of schemes before handing it to the desktop, so a
 * refused one is logged and never reaches QDesktopServices.
 */
#include "platform/core/url_launcher.h"

#include <QDesktopServices>

#include "platform/core/core_log.h"

bool isLaunchableUrl(const QUrl &url) {
  if (!url.isValid()) return false;
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) return !url.host().isEmpty();
  if (scheme == QLatin1String("mailto") || scheme == QLatin1String("tel") || scheme == QLatin1String("whatsapp")) {
    // These schemes need no host, so a path or a query suffices: "mailto:?subject=Hi" has an empty
    // path but passes by its query.
    return !url.path().isEmpty() || url.hasQuery();
  }
  return false;
}

namespace {

class QtUrlLauncher final : public UrlLauncher {
 public:
  bool open(const QUrl &url) override {
    if (!isLaunchableUrl(url)) {
      qCWarning(lcPlatformCore).noquote()
          << "UrlLauncher.open error:" << QStringLiteral("refused address of scheme \"%1\"").arg(url.scheme());
      return false;
    }
    return QDesktopServices::openUrl(url);
  }
};

}  // namespace

std::shared_ptr<UrlLauncher> createQtUrlLauncher() { return std::make_shared<QtUrlLauncher>(); }
