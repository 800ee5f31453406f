// The balloon game: the options of each question float as balloons; pop the right one.
#pragma once

#include <utility>

#include "games/balloon_pop_rules.h"
#include "games_screens/curriculum_game_screen.h"
#include "platform/core/random.h"

class QVariantAnimation;

class BalloonPopGameScreen : public CurriculumGameScreen {
  Q_OBJECT
 public:
  BalloonPopGameScreen(GameScreenInputs inputs, std::uint64_t seed, QWidget *parent = nullptr);
  explicit BalloonPopGameScreen(GameScreenInputs inputs, QWidget *parent = nullptr);

  const BalloonPopRound &round() const { return round_; }
  // The highlight and the rim of a balloon of that colour: the colour at 80 % and at full
  // strength, each deepened as far as its white answer needs to read.
  static std::pair<QColor, QColor> balloonStops(const QColor &colour);
  double floatValue() const;
  void popBalloon(int option);

 protected:
  void buildBody(QVBoxLayout *body) override;

 private:
  void updateHearts();

  SeededRandom random_;
  BalloonPopRound round_;
  QVariantAnimation *floatCtrl_ = nullptr;
  class QLabel *hearts_ = nullptr;
};
