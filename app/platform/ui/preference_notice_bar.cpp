#include "platform/ui/preference_notice_bar.h"

#include <QStringList>

#include "platform/ui/snack_bar.h"

namespace preference_notice_bar {
void show(const QString &message) {
  static QStringList onBar;
  const std::optional<SnackBarMessage> last = SnackBar::lastShown();
  const bool barStillShown = SnackBar::current() && last && last->text == onBar.join(QLatin1Char('\n'));
  if (!barStillShown) onBar.clear();
  if (!onBar.contains(message)) onBar << message;
  SnackBar::show(onBar.join(QLatin1Char('\n')), SnackBarKind::error, kShownMs);
}
}  // namespace preference_notice_bar
