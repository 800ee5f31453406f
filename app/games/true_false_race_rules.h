// The true/false race without its drawing: up to eight statements, the two cars' steps, the
// judgement of each statement and the stars of the race.
#pragma once

#include <QList>
#include <optional>

#include "games/game_content_bundle.h"

class SeededRandom;

struct TrueFalseRaceEnd {
  bool ended = false;
  bool won = false;  // the player is not behind (the "win" cue)
  int stars = 0;
};

class TrueFalseRace {
 public:
  static constexpr int maxItems = 8;
  static int stars(int playerSteps, int rivalSteps, int itemCount);

  TrueFalseRace(const QList<GameTrueFalseItem> &items, SeededRandom &random);

  const QList<GameTrueFalseItem> &items() const { return items_; }
  const GameTrueFalseItem *current() const;
  int currentIndex() const { return currentIndex_; }
  int playerSteps() const { return playerSteps_; }
  int rivalSteps() const { return rivalSteps_; }
  std::optional<bool> lastAnswerCorrect() const { return lastAnswerCorrect_; }
  bool isFinished() const { return finished_ || items_.isEmpty(); }
  bool isLast() const { return currentIndex_ + 1 >= items_.size(); }
  // A lane's fill, 0 to 1.
  double progress(int steps) const;

  // Whether the judgement was right; none when ignored (already judged or finished).
  std::optional<bool> answer(bool judgedTrue);
  // The next statement, or the end after the last; nothing before the statement is judged.
  TrueFalseRaceEnd next();

 private:
  QList<GameTrueFalseItem> items_;
  int currentIndex_ = 0;
  int playerSteps_ = 0;
  int rivalSteps_ = 0;
  std::optional<bool> lastAnswerCorrect_;
  bool finished_ = false;
};
