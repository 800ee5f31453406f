// The sixty-second quiz without its drawing: the endless question list, the streak and its
// multiplier, the countdown with its cues for the last ten seconds, and the stars of the score.
#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "games/game_content_bundle.h"

class SeededRandom;

struct TimeAttackAnswer {
  bool ignored = true;
  bool correct = false;
  int points = 0;
};

struct TimeAttackTick {
  QString cue;               // "tick", "tock", "alarm" or empty
  std::optional<int> stars;  // set on the tick that ends the game
};

class TimeAttackRound {
 public:
  static constexpr int startSeconds = 60;
  static constexpr int tickMs = 1000;
  static int multiplier(int streak);
  static int stars(int score);

  TimeAttackRound(const QList<GameQuestionItem> &mcqs, SeededRandom &random);

  const GameQuestionItem *current() const;
  int secondsLeft() const { return secondsLeft_; }
  int score() const { return score_; }
  int streak() const { return streak_; }
  bool isFinished() const { return finished_; }
  bool hasQuestions() const { return !questions_.isEmpty(); }

  TimeAttackAnswer answer(int option);
  TimeAttackTick tick();

 private:
  QList<GameQuestionItem> questions_;
  int currentIndex_ = 0;
  int secondsLeft_ = startSeconds;
  int score_ = 0;
  int streak_ = 0;
  bool finished_ = false;
};
