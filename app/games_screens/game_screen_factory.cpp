#include "games_screens/game_screen_factory.h"

#include "games/game_catalogue.h"
#include "games_screens/balloon_pop_game_screen.h"
#include "games_screens/memory_match_game_screen.h"
#include "games_screens/millionaire_game_screen.h"
#include "games_screens/tic_tac_toe_quiz_game_screen.h"
#include "games_screens/time_attack_game_screen.h"
#include "games_screens/true_false_race_game_screen.h"
#include "games_screens/word_scramble_game_screen.h"

QWidget *makeGameScreen(const QString &gameId, GameScreenInputs inputs) {
  const QString id = GameCatalogue::game(gameId).id;
  if (id == QLatin1String("wheel")) return new SpinWheelGameScreen(std::move(inputs));
  if (id == QLatin1String("millionaire")) return new MillionaireGameScreen(std::move(inputs));
  if (id == QLatin1String("balloon")) return new BalloonPopGameScreen(std::move(inputs));
  if (id == QLatin1String("speed60")) return new TimeAttackGameScreen(std::move(inputs));
  if (id == QLatin1String("memory")) return new MemoryMatchGameScreen(std::move(inputs));
  if (id == QLatin1String("scramble")) return new WordScrambleGameScreen(std::move(inputs));
  if (id == QLatin1String("tfrace")) return new TrueFalseRaceGameScreen(std::move(inputs));
  return new TicTacToeQuizGameScreen(std::move(inputs));
}
