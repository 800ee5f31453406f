// The letter game without its drawing: the round's words, each word's letters scrambled into
// tiles, the picks, the five bulbs that are both hints and lives, and the stars of either end.
#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "games/game_content_bundle.h"

class SeededRandom;

enum class ScrambleCheck { none, right, wrong };

struct ScramblePick {
  bool ignored = true;
  ScrambleCheck check = ScrambleCheck::none;  // set when the pick filled the last slot
  std::optional<int> stars;                   // set when a wrong attempt spent the last bulb
};

struct ScrambleAdvance {
  bool moved = false;
  std::optional<int> stars;  // set after the last word
};

class WordScrambleRound {
 public:
  static constexpr int maxWords = 6;
  static constexpr int startBulbs = 5;
  static constexpr int pointsPerWord = 20;
  static constexpr int advancePauseMs = 700;

  // The word's letters a-z and A-Z, in upper case.
  static QString cleanLetters(const QString &word);
  // The letters in a random order that differs from theirs, unless every order is the same.
  static QString scramble(const QString &letters, SeededRandom &random);
  // The example sentence with every whole-word occurrence of the word, in any case, blanked.
  static QString blankedExample(const QString &sentence, const QString &word);
  static int starsAllRebuilt(int bulbsLeft);
  static int starsOutOfBulbs(int points);

  WordScrambleRound(const QList<GameVocabItem> &vocab, SeededRandom &random);

  const QList<GameVocabItem> &words() const { return words_; }
  const GameVocabItem *current() const;
  int currentIndex() const { return currentIndex_; }
  const QString &target() const { return target_; }
  const QString &scrambled() const { return scrambled_; }
  const QList<int> &picked() const { return picked_; }
  QString pickedLetters() const;
  int bulbs() const { return bulbs_; }
  int points() const { return points_; }
  bool isFinished() const { return finished_ || !current(); }
  // A right word waits for its pause before the next: no pick counts meanwhile.
  bool isWaiting() const { return waiting_; }

  ScramblePick tapTile(int tile);
  void removePick(int slot);
  // The next letter placed for a bulb; ignored without a bulb, with every slot filled or without a
  // tile holding the letter.
  ScramblePick useBulbHint();
  // The end of the pause after a right word.
  ScrambleAdvance advance();

 private:
  void prepareWord();

  QList<GameVocabItem> words_;
  QList<QString> scrambledWords_;
  int currentIndex_ = 0;
  QString target_;
  QString scrambled_;
  QList<int> picked_;
  int bulbs_ = startBulbs;
  int points_ = 0;
  bool finished_ = false;
  bool waiting_ = false;
};
