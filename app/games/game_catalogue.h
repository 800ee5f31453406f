// The eight games of the arena, their categories and what each needs of the content to be
// worth playing.
#pragma once

#include <QColor>
#include <QList>
#include <QString>

struct GameContentBundle;

enum class GameCategory { all, vocabSpelling, speedGrammar, teamBattles };

struct GameDefinition {
  QString id;
  QString title;
  QString description;
  QString tagline;
  QString icon;  // a glyph shown large on the tile
  QColor gradientStart;
  QColor gradientEnd;
  GameCategory category = GameCategory::all;
};

struct GameCategoryInfo {
  GameCategory category;
  QString key;  // "all", "vocabSpelling", ...
  QString label;
  QString icon;  // a glyph
};

// Which list of the content a game plays from, and how many items it needs at least.
enum class GameContentKind { mcqs, vocab, trueFalse };

struct GameContentNeed {
  GameContentKind kind = GameContentKind::mcqs;
  int minimum = 1;
};

class GameCatalogue {
 public:
  static const QList<GameDefinition> &games();
  static const QList<GameCategoryInfo> &categories();
  // The games of the category in catalogue order; all of them for GameCategory::all.
  static QList<GameDefinition> gamesOf(GameCategory category);
  // The definition with the id, else the last game (the one every unknown id opens).
  static const GameDefinition &game(const QString &id);
  // The quick warm-up's turn: "speed60", "tfrace", "balloon", again from the start.
  static QString warmUpGameId(int counter);

  static GameContentNeed contentNeed(const QString &gameId);
  // How many items of the game's kind the content holds.
  static int contentCount(const GameContentBundle &bundle, GameContentKind kind);
  static bool hasEnoughContent(const GameContentBundle &bundle, const QString &gameId);
  // The user's word for what the game lacks: "أسئلة اختيار", "كلمات" ...
  static QString contentKindLabel(GameContentKind kind);
};
