#include "games/millionaire_rules.h"

#include "platform/core/random.h"

const QList<int> &MillionaireRound::ladder() {
  static const QList<int> values{1000, 2000, 5000, 10000, 25000, 50000, 125000, 250000, 500000, 1000000};
  return values;
}

int MillionaireRound::starsForMissAt(int index) {
  if (index >= 7) return 2;
  return index >= 4 ? 1 : 0;
}

MillionaireRound::MillionaireRound(const QList<GameQuestionItem> &mcqs, SeededRandom &random) {
  for (const GameQuestionItem &item : mcqs) questions_.append(item.withShuffledOptions(random));
  random.shuffle(questions_);
  if (questions_.size() > maxQuestions) questions_.resize(maxQuestions);
}

const GameQuestionItem *MillionaireRound::current() const {
  return isFinished() ? nullptr : &questions_.at(currentIndex_);
}

std::optional<bool> MillionaireRound::select(int option) {
  const GameQuestionItem *question = current();
  if (!question || answered_ || removedOptions_.contains(option) || option < 0 || option >= question->options.size()) {
    return std::nullopt;
  }
  chosenIndex_ = option;
  answered_ = true;
  const bool right = option == question->correctIndex;
  if (right) balance_ = ladder().at(std::min<int>(currentIndex_, ladder().size() - 1));
  return right;
}

MillionaireAfterReveal MillionaireRound::afterReveal(bool teamPlay) {
  MillionaireAfterReveal after;
  const GameQuestionItem *question = current();
  if (!question || !answered_) return after;
  const bool right = chosenIndex_ == question->correctIndex;
  if (!right && !teamPlay) {
    after.stars = starsForMissAt(currentIndex_);
    finished_ = true;
    return after;
  }
  if (currentIndex_ + 1 < questions_.size()) {
    ++currentIndex_;
    chosenIndex_.reset();
    answered_ = false;
    removedOptions_.clear();
    after.moved = true;
    return after;
  }
  after.won = true;
  after.stars = 3;
  finished_ = true;
  return after;
}

bool MillionaireRound::apply5050(SeededRandom &random) {
  if (!lifelineOpen(used5050_)) return false;
  const GameQuestionItem &question = questions_.at(currentIndex_);
  QList<int> wrong;
  for (int i = 0; i < question.options.size(); ++i) {
    if (i != question.correctIndex) wrong.append(i);
  }
  random.shuffle(wrong);
  for (int i = 0; i < std::min<qsizetype>(2, wrong.size()); ++i) removedOptions_.insert(wrong.at(i));
  used5050_ = true;
  return true;
}

std::optional<QString> MillionaireRound::applyHint() {
  if (!lifelineOpen(usedHint_)) return std::nullopt;
  usedHint_ = true;
  const GameQuestionItem &question = questions_.at(currentIndex_);
  if (!question.explanation.isEmpty()) return question.explanation;
  return QStringLiteral(u"ركّز على الكلمات المفتاحية داخل الجملة ونوع التصريف المطلوب (") + question.category +
         QStringLiteral(u").");
}

bool MillionaireRound::applySwap(const QList<GameQuestionItem> &bundleMcqs, SeededRandom &random) {
  if (!lifelineOpen(usedSwap_)) return false;
  QSet<QString> inRound;
  for (const GameQuestionItem &item : std::as_const(questions_)) inRound.insert(item.id);
  QList<GameQuestionItem> candidates;
  for (const GameQuestionItem &item : bundleMcqs) {
    if (!inRound.contains(item.id)) candidates.append(item);
  }
  usedSwap_ = true;
  if (candidates.isEmpty()) {
    candidates = bundleMcqs;
    random.shuffle(candidates);
  }
  if (candidates.isEmpty()) return true;
  questions_[currentIndex_] = candidates.first().withShuffledOptions(random);
  removedOptions_.clear();
  return true;
}
