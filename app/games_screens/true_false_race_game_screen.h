// The true/false race: judge each statement; a right judgement moves your car, a wrong one the rival's.
#pragma once

#include "games/true_false_race_rules.h"
#include "games_screens/curriculum_game_screen.h"
#include "platform/core/random.h"

class TrueFalseRaceGameScreen : public CurriculumGameScreen {
  Q_OBJECT
 public:
  TrueFalseRaceGameScreen(GameScreenInputs inputs, std::uint64_t seed, QWidget *parent = nullptr);
  explicit TrueFalseRaceGameScreen(GameScreenInputs inputs, QWidget *parent = nullptr);

  const TrueFalseRace &race() const { return race_; }
  void answer(bool judgedTrue);
  void next();

 protected:
  void buildBody(QVBoxLayout *body) override;

 private:
  SeededRandom random_;
  TrueFalseRace race_;
};
