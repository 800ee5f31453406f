// The memory game without its drawing: one round of at most six words dealt as a word card and
// a meaning card each, the two-card turns with the pause after a miss, the matching board of
// words and meanings, the points carried from round to round and the stars of each board.
#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <optional>

#include "games/game_content_bundle.h"

class SeededRandom;

struct MemoryCardData {
  int pairId = 0;
  QString text;
  bool isWord = false;
  bool isMatched = false;
};

enum class MemoryTapKind { ignored, first, match, mismatch };

struct MemoryTapResult {
  MemoryTapKind kind = MemoryTapKind::ignored;
  std::optional<int> stars;  // the grid's stars when this match found the last pair
};

enum class MemoryLinkKind { ignored, correct, wrong };

struct MemoryLinkResult {
  MemoryLinkKind kind = MemoryLinkKind::ignored;
  std::optional<int> stars;  // 3 when this link was the round's last
};

class MemoryMatchRound {
 public:
  static constexpr int maxWords = 6;
  static constexpr int pointsPerPair = 25;
  static constexpr int pointsPerLink = 20;
  static constexpr int mismatchPauseMs = 800;

  // A new round for both boards; the points and a pause in progress carry over.
  void deal(const QList<GameVocabItem> &vocab, SeededRandom &random);

  const QList<MemoryCardData> &cards() const { return cards_; }
  const QList<GameVocabItem> &matchVocab() const { return matchVocab_; }
  const QList<GameVocabItem> &shuffledMeanings() const { return shuffledMeanings_; }
  std::optional<int> firstIndex() const { return firstIndex_; }
  std::optional<int> secondIndex() const { return secondIndex_; }
  bool isFaceUp(int index) const;
  int moves() const { return moves_; }
  int points() const { return points_; }
  bool isBusy() const { return busy_; }
  bool gridDone() const { return !cards_.isEmpty() && matchedPairs_ * 2 == cards_.size(); }
  bool linksDone() const { return !matchVocab_.isEmpty() && matchedWords_.size() == matchVocab_.size(); }
  const std::optional<QString> &selectedWord() const { return selectedWord_; }
  bool isLinked(const QString &word) const { return matchedWords_.contains(word); }

  MemoryTapResult tapCard(int index);
  // The end of the pause after a miss: both cards face down again.
  void settleMismatch();
  // True when the word became the selected one.
  bool tapWord(const QString &word);
  MemoryLinkResult tapMeaning(const GameVocabItem &item);

  static int gridStars(int moves);

 private:
  QList<MemoryCardData> cards_;
  QList<GameVocabItem> matchVocab_;
  QList<GameVocabItem> shuffledMeanings_;
  std::optional<int> firstIndex_;
  std::optional<int> secondIndex_;
  int moves_ = 0;
  int matchedPairs_ = 0;
  int points_ = 0;
  bool busy_ = false;
  std::optional<QString> selectedWord_;
  QSet<QString> matchedWords_;
};
