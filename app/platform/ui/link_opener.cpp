#include "platform/ui/link_opener.h"

#include "platform/core/platform_services.h"
#include "platform/core/url_launcher.h"
#include "platform/ui/snack_bar.h"
#include "platform/ui/ui_log.h"

namespace link_opener {

void open(const typed_link::Reading &link, const QString &failureText, bool retry) {
  if (!link.refusal.isEmpty()) {
    SnackBar::show(link.refusal, SnackBarKind::error);
    return;
  }
  const auto &launcher = Platform::services().urlLauncher;
  if (link.url.isEmpty() || !launcher) {
    SnackBar::show(failureText, SnackBarKind::error);
    return;
  }
  try {
    if (!launcher->open(link.url) && !(retry && launcher->open(link.url)))
      SnackBar::show(failureText, SnackBarKind::error);
  } catch (const std::exception &e) {
    qCWarning(lcPlatformUi).noquote() << "link_opener open error:" << QString::fromUtf8(e.what());
    SnackBar::show(failureText, SnackBarKind::error);
  }
}

}  // namespace link_opener
