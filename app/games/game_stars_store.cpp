#include "games/game_stars_store.h"

#include <algorithm>

#include "games/game_catalogue.h"
#include "platform/core/preference_aside.h"
#include "games/games_preference_keys.h"
#include "services/device_state_scope.h"

namespace {
QString starsPart(const QString &gradeId, int unitNumber, const QString &gameId) {
  return QStringLiteral("%1_u%2_%3").arg(gradeId).arg(unitNumber).arg(gameId);
}

// The stars are the player's own: the signed-in account's (nobody's under the device's keys). A
// value that is no whole number from 0 to 3 is kept aside before any score is written over it.
preference_aside::Reader starsReader(const QString &gradeId, int unitNumber, const QString &gameId) {
  return {games_preferences::bestStars.storedKey(starsPart(gradeId, unitNumber, gameId)),
          QStringLiteral("GameStarsStore"), preference_aside::noticeAbout(QStringLiteral(u"نجوم الألعاب"))};
}

int storedStars(const QString &gradeId, int unitNumber, const QString &gameId) {
  return static_cast<int>(
      preference_aside::readWholeNumber(starsReader(gradeId, unitNumber, gameId), 0, 3).value_or(0));
}
}  // namespace

QString GameStarsStore::key(const QString &gradeId, int unitNumber, const QString &gameId) {
  return games_preferences::bestStars.name() + starsPart(gradeId, unitNumber, gameId);
}

QHash<QString, int> GameStarsStore::load(const QString &gradeId, int unitNumber) {
  QHash<QString, int> stars;
  for (const GameDefinition &game : GameCatalogue::games())
    stars.insert(game.id, storedStars(gradeId, unitNumber, game.id));
  return stars;
}

bool GameStarsStore::saveBest(const QString &gradeId, int unitNumber, const QString &gameId, int stars) {
  const int clamped = std::clamp(stars, 0, 3);
  if (clamped <= storedStars(gradeId, unitNumber, gameId)) return false;
  games_preferences::bestStars.set(starsPart(gradeId, unitNumber, gameId), clamped);
  return true;
}
