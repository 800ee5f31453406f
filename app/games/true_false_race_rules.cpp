#include "games/true_false_race_rules.h"

#include <algorithm>

#include "platform/core/random.h"

int TrueFalseRace::stars(int playerSteps, int rivalSteps, int itemCount) {
  if (playerSteps >= itemCount - 1) return 3;
  return playerSteps > rivalSteps ? 2 : 1;
}

TrueFalseRace::TrueFalseRace(const QList<GameTrueFalseItem> &items, SeededRandom &random) : items_(items) {
  random.shuffle(items_);
  if (items_.size() > maxItems) items_.resize(maxItems);
}

const GameTrueFalseItem *TrueFalseRace::current() const { return isFinished() ? nullptr : &items_.at(currentIndex_); }

double TrueFalseRace::progress(int steps) const {
  return std::clamp(static_cast<double>(steps) / std::max<qsizetype>(items_.size(), 1), 0.0, 1.0);
}

std::optional<bool> TrueFalseRace::answer(bool judgedTrue) {
  const GameTrueFalseItem *item = current();
  if (!item || lastAnswerCorrect_) return std::nullopt;
  const bool right = judgedTrue == item->isTrue;
  lastAnswerCorrect_ = right;
  if (right)
    ++playerSteps_;
  else
    ++rivalSteps_;
  return right;
}

TrueFalseRaceEnd TrueFalseRace::next() {
  TrueFalseRaceEnd end;
  if (isFinished() || !lastAnswerCorrect_) return end;
  if (!isLast()) {
    ++currentIndex_;
    lastAnswerCorrect_.reset();
    return end;
  }
  end.ended = true;
  end.won = playerSteps_ >= rivalSteps_;
  end.stars = stars(playerSteps_, rivalSteps_, static_cast<int>(items_.size()));
  finished_ = true;
  return end;
}
