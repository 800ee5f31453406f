// The sixty-second quiz: as many questions as the minute allows, with the streak multiplier.
#pragma once

#include "games/time_attack_rules.h"
#include "games_screens/curriculum_game_screen.h"
#include "platform/core/random.h"

class PageBarBadge;
class QTimer;

class TimeAttackGameScreen : public CurriculumGameScreen {
  Q_OBJECT
 public:
  TimeAttackGameScreen(GameScreenInputs inputs, std::uint64_t seed, QWidget *parent = nullptr);
  explicit TimeAttackGameScreen(GameScreenInputs inputs, QWidget *parent = nullptr);

  const TimeAttackRound &round() const { return round_; }
  bool isTimerRunning() const;
  void answer(int option);

 protected:
  void buildBody(QVBoxLayout *body) override;

 private:
  void onTick();
  void updateBadge();

  // Must stay declared before round_: members are built in this order, and round_ draws from it
  // while being built.
  SeededRandom random_;
  TimeAttackRound round_;
  // Set once in the constructor; it runs from the opening of the screen until the tick that ends
  // the round.
  QTimer *timer_ = nullptr;
  PageBarBadge *badge_ = nullptr;
};
