#include "platform/ui/preference_notice_bar.h"

#include <QStringList>

#include "platform/ui/snack_bar.h"

namespace preference_notice_bar {
namespace {
QStringList &onBar() {
  static QStringList messages;
  return messages;
}
}  // namespace

void show(const QString &message) {
  QStringList &bar = onBar();
  const std::optional<SnackBarMessage> last = SnackBar::lastShown();
  const bool barStillShown = SnackBar::current() && last && last->text == bar.join(QLatin1Char('\n'));
  if (!barStillShown) bar.clear();
  if (!bar.contains(message)) bar << message;
  SnackBar::show(bar.join(QLatin1Char('\n')), SnackBarKind::error, kShownMs);
}

void showResolved(const QString &message) {
  onBar().clear();
  SnackBar::show(message, SnackBarKind::success, kShownMs);
}
}  // namespace preference_notice_bar
