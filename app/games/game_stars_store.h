// The best stars (0 to 3) earned per game, grade and unit, kept in the preference store under
// "game_stars_<grade>_u<unit>_<game>" (the signed-in account's own key). A stored value only
// ever grows; one that is no whole number from 0 to 3 is kept aside before a score replaces it.
#pragma once

#include <QHash>
#include <QString>

class GameStarsStore {
 public:
  // The key of one game's stars, before it is made the account's own.
  static QString key(const QString &gradeId, int unitNumber, const QString &gameId);
  // Every game of the catalogue with its stored stars (0 when absent or unreadable).
  static QHash<QString, int> load(const QString &gradeId, int unitNumber);
  // Writes the stars when they beat the stored best; true when they did.
  static bool saveBest(const QString &gradeId, int unitNumber, const QString &gameId, int stars);
};
