// The library files a person starred ("favorites", a list of file ids): the signed-in account's
// own, nobody's under the device's key, so another student on this computer starts with none.
#pragma once
#include <QSet>
#include <QString>

class LibraryFavorites {
 public:
  static const QString preferenceKey;  // "favorites"
  // The stored ids; a value of another kind is kept aside and reads as none.
  static QSet<QString> load();
  static void save(const QSet<QString> &ids);
};
