#include "library/library_favorites.h"

#include <QStringList>
#include <algorithm>

#include "library/library_preference_keys.h"
#include "platform/core/preference_aside.h"

const QString LibraryFavorites::preferenceKey = library_preferences::favorites.name();

QSet<QString> LibraryFavorites::load() {
  const QStringList ids =
      preference_aside::readTextList({library_preferences::favorites.storedKey(), QStringLiteral("LibraryFavorites"),
                                      preference_aside::noticeAbout(QStringLiteral(u"مفضلة المكتبة"))});
  return QSet<QString>(ids.begin(), ids.end());
}

void LibraryFavorites::save(const QSet<QString> &ids) {
  QStringList list(ids.begin(), ids.end());
  // A set has no order of its own: sorted, the stored value does not change with the hash seed.
  std::sort(list.begin(), list.end());
  library_preferences::favorites.set(list);
}
