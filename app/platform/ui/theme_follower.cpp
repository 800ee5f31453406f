#include "platform/ui/theme_follower.h"

#include <QObject>
#include <QWidget>

#include "platform/ui/app_theme.h"

namespace {
// Holds the latest look of one kind; the theme calls it for as long as the widget lives.
class ThemeFollower : public QObject {
 public:
  ThemeFollower(QWidget *widget, const QString &name) : QObject(widget) { setObjectName(name); }
  std::function<void()> restyle;
};
}  // namespace

void followTheme(QWidget *widget, const char *kind, std::function<void()> restyle) {
  const QString name = QStringLiteral("themeFollower_") + QLatin1String(kind);
  // Only this helper names children so; the name tells the kind.
  auto *follower = static_cast<ThemeFollower *>(widget->findChild<QObject *>(name, Qt::FindDirectChildrenOnly));
  if (follower) {
    follower->restyle = std::move(restyle);
    follower->restyle();
    return;
  }
  follower = new ThemeFollower(widget, name);
  follower->restyle = std::move(restyle);
  AppTheme::follow(follower, [follower] { follower->restyle(); });
}
