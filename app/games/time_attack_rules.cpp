#include "games/time_attack_rules.h"

#include "platform/core/random.h"

int TimeAttackRound::multiplier(int streak) { return std::min(streak / 3 + 1, 3); }

int TimeAttackRound::stars(int score) {
  if (score >= 180) return 3;
  if (score >= 100) return 2;
  return score >= 40 ? 1 : 0;
}

TimeAttackRound::TimeAttackRound(const QList<GameQuestionItem> &mcqs, SeededRandom &random) {
  for (const GameQuestionItem &item : mcqs) questions_.append(item.withShuffledOptions(random));
  random.shuffle(questions_);
}

const GameQuestionItem *TimeAttackRound::current() const {
  if (finished_ || questions_.isEmpty()) return nullptr;
  return &questions_.at(currentIndex_ % questions_.size());
}

TimeAttackAnswer TimeAttackRound::answer(int option) {
  TimeAttackAnswer result;
  const GameQuestionItem *question = current();
  if (!question) return result;
  result.ignored = false;
  if (option == question->correctIndex) {
    result.correct = true;
    ++streak_;
    result.points = 10 * multiplier(streak_);
    score_ += result.points;
  } else {
    streak_ = 0;
  }
  ++currentIndex_;
  return result;
}

TimeAttackTick TimeAttackRound::tick() {
  TimeAttackTick result;
  if (finished_) return result;
  if (secondsLeft_ > 1) {
    --secondsLeft_;
    if (secondsLeft_ <= 10) result.cue = secondsLeft_ % 2 == 0 ? QStringLiteral("tick") : QStringLiteral("tock");
    return result;
  }
  result.cue = QStringLiteral("alarm");
  result.stars = stars(score_);
  secondsLeft_ = 0;
  finished_ = true;
  return result;
}
