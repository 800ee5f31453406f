// The memory game: turn two cards at a time to find a word and its meaning, or link each word to
// its meaning on the matching board; both tabs play the same round of up to six words.
#pragma once

#include "games/memory_match_rules.h"
#include "games_screens/curriculum_game_screen.h"
#include "platform/core/random.h"

class MemoryMatchGameScreen : public CurriculumGameScreen {
  Q_OBJECT
 public:
  MemoryMatchGameScreen(GameScreenInputs inputs, std::uint64_t seed, QWidget *parent = nullptr);
  explicit MemoryMatchGameScreen(GameScreenInputs inputs, QWidget *parent = nullptr);

  const MemoryMatchRound &round() const { return round_; }
  void setupCards();
  void tapCard(int index);
  void tapWordPair(const QString &word);
  void tapMeaningPair(const GameVocabItem &item);

 protected:
  void buildBody(QVBoxLayout *body) override;

 private:
  QWidget *buildCardGrid();
  QWidget *buildMatchingBoard();

  SeededRandom random_;
  MemoryMatchRound round_;
  int currentTab_ = 0;
};
