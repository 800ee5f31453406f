// The balloon game without its drawing: up to eight questions, three lives for the whole game,
// twenty points a correct pop, the wrong picks of the current question, and the stars of either
// ending (every question answered, or every life lost).
#pragma once

#include <QColor>
#include <QList>
#include <QSet>
#include <optional>

#include "games/game_content_bundle.h"

class SeededRandom;

struct BalloonPopOutcome {
  bool ignored = true;
  bool correct = false;
  std::optional<int> stars;  // set on the pop that ends the game
};

class BalloonPopRound {
 public:
  static constexpr int maxQuestions = 8;
  static constexpr int startLives = 3;
  static constexpr int pointsPerPop = 20;

  BalloonPopRound(const QList<GameQuestionItem> &mcqs, SeededRandom &random);

  const QList<GameQuestionItem> &questions() const { return questions_; }
  const GameQuestionItem *current() const;
  int currentIndex() const { return currentIndex_; }
  int lives() const { return lives_; }
  int score() const { return score_; }
  bool isFinished() const { return finished_ || questions_.isEmpty(); }
  const QSet<int> &wrongPicks() const { return wrongPicks_; }
  // The balloon colour of option i.
  QColor colorOf(int option) const;

  BalloonPopOutcome pop(int option, SeededRandom &random);

  static int starsAllAnswered(int livesLeft);
  static int starsOutOfLives(int score);
  // How far balloon i bobs at the float animation's value t in [0, 1].
  static double bobOffset(double t, int option);

 private:
  QList<GameQuestionItem> questions_;
  QList<QColor> colors_;
  int currentIndex_ = 0;
  int lives_ = startLives;
  int score_ = 0;
  bool finished_ = false;
  QSet<int> wrongPicks_;
};
