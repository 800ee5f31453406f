#include "games/balloon_pop_rules.h"

#include <cmath>
#include <numbers>

#include "platform/core/theme_accents.h"
#include "platform/core/random.h"

namespace {
QList<QColor> balloonPalette() {
  return {QColor(0xEF4444), QColor(0x3B82F6), QColor(ThemeAccents::mint), QColor(ThemeAccents::gold)};
}
}  // namespace

BalloonPopRound::BalloonPopRound(const QList<GameQuestionItem> &mcqs, SeededRandom &random) {
  for (const GameQuestionItem &item : mcqs) questions_.append(item.withShuffledOptions(random));
  random.shuffle(questions_);
  if (questions_.size() > maxQuestions) questions_.resize(maxQuestions);
  colors_ = balloonPalette();
  random.shuffle(colors_);
}

const GameQuestionItem *BalloonPopRound::current() const {
  return isFinished() ? nullptr : &questions_.at(currentIndex_);
}

QColor BalloonPopRound::colorOf(int option) const { return colors_.at(((option % 4) + 4) % 4); }

BalloonPopOutcome BalloonPopRound::pop(int option, SeededRandom &random) {
  BalloonPopOutcome outcome;
  const GameQuestionItem *question = current();
  if (!question || wrongPicks_.contains(option) || option < 0 || option >= question->options.size()) return outcome;
  outcome.ignored = false;
  if (option == question->correctIndex) {
    outcome.correct = true;
    score_ += pointsPerPop;
    wrongPicks_.clear();
    if (currentIndex_ + 1 < questions_.size()) {
      ++currentIndex_;
      random.shuffle(colors_);
    } else {
      finished_ = true;
      outcome.stars = starsAllAnswered(lives_);
    }
    return outcome;
  }
  wrongPicks_.insert(option);
  --lives_;
  if (lives_ <= 0) {
    finished_ = true;
    outcome.stars = starsOutOfLives(score_);
  }
  return outcome;
}

int BalloonPopRound::starsAllAnswered(int livesLeft) {
  if (livesLeft >= 3) return 3;
  return livesLeft == 2 ? 2 : 1;
}

int BalloonPopRound::starsOutOfLives(int score) {
  if (score >= 80) return 2;
  return score >= 40 ? 1 : 0;
}

double BalloonPopRound::bobOffset(double t, int option) {
  return 10 * std::sin(2 * std::numbers::pi * t + 1.4 * option);
}
