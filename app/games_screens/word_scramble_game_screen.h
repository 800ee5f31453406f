// The letter game: rebuild each English word from its scrambled letters, with five bulbs that are
// hints and lives at once.
#pragma once

#include "games/word_scramble_rules.h"
#include "games_screens/curriculum_game_screen.h"
#include "platform/core/random.h"

class QLabel;

class WordScrambleGameScreen : public CurriculumGameScreen {
  Q_OBJECT
 public:
  WordScrambleGameScreen(GameScreenInputs inputs, std::uint64_t seed, QWidget *parent = nullptr);
  explicit WordScrambleGameScreen(GameScreenInputs inputs, QWidget *parent = nullptr);

  const WordScrambleRound &round() const { return round_; }
  void tapTile(int tile);
  void removePick(int slot);
  void useBulbHint();

 protected:
  void buildBody(QVBoxLayout *body) override;

 private:
  void afterPick(const ScramblePick &pick);
  void advance();

  SeededRandom random_;
  WordScrambleRound round_;
  QLabel *bulbs_ = nullptr;
};
