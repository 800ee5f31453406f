// The prize wheel: spin an eight-sector wheel, answer one question for the sector it stops on,
// and win its prize (alone, or for the team whose turn it is). It has no end; the player
// leaves with the back action.
#pragma once

#include <QWidget>
#include <functional>

#include "games/classroom_teams.h"
#include "games/game_content_bundle.h"
#include "platform/core/random.h"

class QPushButton;
class QVariantAnimation;
class TeamTurnHeader;
class WheelDrawing;

struct GameScreenInputs {
  GameContentBundle bundle;
  TeamSession teamSession;  // none in solo play
  std::function<void(int stars)> onFinished;
};

class SpinWheelGameScreen : public QWidget {
  Q_OBJECT
 public:
  explicit SpinWheelGameScreen(GameScreenInputs inputs, std::uint64_t seed, QWidget *parent = nullptr);
  explicit SpinWheelGameScreen(GameScreenInputs inputs, QWidget *parent = nullptr);

  int score() const { return score_; }
  double angle() const { return angle_; }
  bool isSpinning() const;
  int deckSize() const { return static_cast<int>(deck_.size()); }
  // The question the next landing asks.
  const GameQuestionItem *nextQuestion() const;
  // Starts a spin; nothing while one runs or without questions.
  void spin();

 signals:
  void spinLanded(int sectorIndex);
  void spinSettled();

 protected:
  // A spin pauses while the screen is hidden (closed, covered or minimised) and goes on when it
  // shows again, so that a closed wheel never asks its question.
  void hideEvent(QHideEvent *event) override;
  void showEvent(QShowEvent *event) override;

 private:
  void onAnimationStep(double progress);
  void onSpinEnded();
  void applyAnswer(int sectorIndex, bool correct);

  GameScreenInputs inputs_;
  SeededRandom random_;
  QList<GameQuestionItem> deck_;
  double angle_ = 0;
  double startAngle_ = 0;
  double endAngle_ = 0;
  int lastTickSegment_ = -1;
  int score_ = 0;
  int spinsAnswered_ = 0;
  bool asking_ = false;
  QVariantAnimation *ctrl_ = nullptr;
  WheelDrawing *wheel_ = nullptr;
  TeamTurnHeader *header_ = nullptr;
  QPushButton *spinButton_ = nullptr;
};
