// Noughts and crosses where a cell is claimed only by answering its question right: solo against a
// computer that plays at random, or teams taking turns with X and O.
#pragma once

#include <QCoroTask>

#include "games/tic_tac_toe_rules.h"
#include "games_screens/curriculum_game_screen.h"
#include "platform/core/random.h"

class TicTacToeQuizGameScreen : public CurriculumGameScreen {
  Q_OBJECT
 public:
  TicTacToeQuizGameScreen(GameScreenInputs inputs, std::uint64_t seed, QWidget *parent = nullptr);
  explicit TicTacToeQuizGameScreen(GameScreenInputs inputs, QWidget *parent = nullptr);

  const TicTacToeQuiz &quiz() const { return quiz_; }
  bool isAsking() const { return asking_; }
  void tapCell(int cell);
  void resetBoard();

 protected:
  void buildBody(QVBoxLayout *body) override;

 private:
  void applyAnswer(int cell, bool correct);

  SeededRandom random_;
  TicTacToeQuiz quiz_;
  bool asking_ = false;
};
