#include "library/library_favorites.h"

#include <QStringList>
#include <algorithm>

#include "platform/core/preference_aside.h"
#include "platform/core/preferences.h"
#include "services/device_state_scope.h"

const QString LibraryFavorites::preferenceKey = QStringLiteral("favorites");

QSet<QString> LibraryFavorites::load() {
  const QStringList ids =
      preference_aside::readTextList({DeviceStateScope::key(preferenceKey), QStringLiteral("LibraryFavorites"),
                                      preference_aside::noticeAbout(QStringLiteral(u"مفضلة المكتبة"))});
  return QSet<QString>(ids.begin(), ids.end());
}

void LibraryFavorites::save(const QSet<QString> &ids) {
  QStringList list(ids.begin(), ids.end());
  // A set has no order of its own: sorted, the stored value does not change with the hash seed.
  std::sort(list.begin(), list.end());
  Preferences::setStringList(DeviceStateScope::key(preferenceKey), list);
}
