// The prize-ladder quiz without its drawing: up to ten questions of rising value, the reveal
// after an answer, the three lifelines that work once each per game, and the stars of a solo
// miss or of the whole round answered.
#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <optional>

#include "games/game_content_bundle.h"

class SeededRandom;

struct MillionaireAfterReveal {
  bool moved = false;        // the next question is current
  bool won = false;          // the last question was answered (the "win" cue)
  std::optional<int> stars;  // set when the game ended
};

class MillionaireRound {
 public:
  static constexpr int maxQuestions = 10;
  static constexpr int revealMs = 1150;
  static const QList<int> &ladder();
  // The stars of a solo game lost at the question position (from 0).
  static int starsForMissAt(int index);

  MillionaireRound(const QList<GameQuestionItem> &mcqs, SeededRandom &random);

  const QList<GameQuestionItem> &questions() const { return questions_; }
  const GameQuestionItem *current() const;
  int currentIndex() const { return currentIndex_; }
  std::optional<int> chosenIndex() const { return chosenIndex_; }
  bool isAnswered() const { return answered_; }
  bool isFinished() const { return finished_ || questions_.isEmpty(); }
  int balance() const { return balance_; }
  const QSet<int> &removedOptions() const { return removedOptions_; }
  bool used5050() const { return used5050_; }
  bool usedHint() const { return usedHint_; }
  bool usedSwap() const { return usedSwap_; }

  // The answer is shown; none when ignored, else whether it was right.
  std::optional<bool> select(int option);
  // The end of the reveal: a solo miss ends the game, else the next question or the end.
  MillionaireAfterReveal afterReveal(bool teamPlay);
  // Each lifeline: false when it was not applied (used, revealing or finished).
  bool apply5050(SeededRandom &random);
  // The hint's text, or none when not applied.
  std::optional<QString> applyHint();
  bool applySwap(const QList<GameQuestionItem> &bundleMcqs, SeededRandom &random);

 private:
  bool lifelineOpen(bool used) const { return !used && !answered_ && !isFinished(); }

  QList<GameQuestionItem> questions_;
  int currentIndex_ = 0;
  std::optional<int> chosenIndex_;
  bool answered_ = false;
  bool used5050_ = false;
  bool usedHint_ = false;
  bool usedSwap_ = false;
  QSet<int> removedOptions_;
  int balance_ = 0;
  bool finished_ = false;
};
