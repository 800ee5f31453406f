#include "games/game_stars_store.h"

#include <algorithm>

#include "games/game_catalogue.h"
#include "platform/core/preferences.h"

QString GameStarsStore::key(const QString &gradeId, int unitNumber, const QString &gameId) {
  return QStringLiteral("game_stars_%1_u%2_%3").arg(gradeId).arg(unitNumber).arg(gameId);
}

QHash<QString, int> GameStarsStore::load(const QString &gradeId, int unitNumber) {
  QHash<QString, int> stars;
  for (const GameDefinition &game : GameCatalogue::games()) {
    const qint64 stored = Preferences::getInt(key(gradeId, unitNumber, game.id), 0);
    stars.insert(game.id, static_cast<int>(std::clamp<qint64>(stored, 0, 3)));
  }
  return stars;
}

bool GameStarsStore::saveBest(const QString &gradeId, int unitNumber, const QString &gameId, int stars) {
  const QString storeKey = key(gradeId, unitNumber, gameId);
  const int clamped = std::clamp(stars, 0, 3);
  if (clamped <= Preferences::getInt(storeKey, 0)) return false;
  Preferences::setInt(storeKey, clamped);
  return true;
}
