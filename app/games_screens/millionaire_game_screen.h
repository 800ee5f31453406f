// The prize-ladder quiz: ten questions up to a million, with 50:50, a hint and a swap once each.
#pragma once

#include "games/millionaire_rules.h"
#include "games_screens/curriculum_game_screen.h"
#include "platform/core/random.h"

class MillionaireGameScreen : public CurriculumGameScreen {
  Q_OBJECT
 public:
  MillionaireGameScreen(GameScreenInputs inputs, std::uint64_t seed, QWidget *parent = nullptr);
  explicit MillionaireGameScreen(GameScreenInputs inputs, QWidget *parent = nullptr);

  const MillionaireRound &round() const { return round_; }
  void selectAnswer(int option);
  void apply5050();
  void applyHint();
  void applySwap();

 protected:
  void buildBody(QVBoxLayout *body) override;

 private:
  void endReveal();

  SeededRandom random_;
  MillionaireRound round_;
};
