#include "games/game_content_bundle.h"

#include <QRandomGenerator>
#include <algorithm>

#include "platform/core/random.h"

GameQuestionItem GameQuestionItem::withShuffledOptions(SeededRandom &random) const {
  const int count = static_cast<int>(options.size());
  if (count < 2) return *this;
  const int correct = std::clamp(correctIndex, 0, count - 1);
  QList<int> order;
  for (int i = 0; i < count; ++i) order.append(i);
  random.shuffle(order);
  QStringList shuffled;
  int newCorrect = 0;
  for (int j = 0; j < count; ++j) {
    shuffled.append(options.at(order.at(j)));
    if (order.at(j) == correct) newCorrect = j;
  }
  return copyWith(shuffled, newCorrect);
}

GameQuestionItem GameQuestionItem::withShuffledOptions() const {
  SeededRandom random(QRandomGenerator::global()->generate64());
  return withShuffledOptions(random);
}

GameQuestionItem GameQuestionItem::copyWith(const QStringList &newOptions, int newCorrectIndex) const {
  GameQuestionItem copy = *this;
  copy.options = newOptions;
  copy.correctIndex = newCorrectIndex;
  return copy;
}

QString GameQuestionItem::correctOption() const {
  return correctIndex >= 0 && correctIndex < options.size() ? options.at(correctIndex) : QString();
}

GameContentBundle GameContentBundle::copyWith(QList<GameFillBlankItem> newBlanks, QList<GameQuestionItem> newMcqs,
                                              QList<GameTrueFalseItem> newTrueFalse, QList<GameVocabItem> newVocab,
                                              std::optional<int> newLessonNumber,
                                              std::optional<QString> newLessonTitleEn,
                                              std::optional<QString> newLessonGrammarTitle) const {
  GameContentBundle copy = *this;
  copy.blanks = std::move(newBlanks);
  copy.mcqs = std::move(newMcqs);
  copy.trueFalse = std::move(newTrueFalse);
  copy.vocab = std::move(newVocab);
  if (newLessonNumber) copy.lessonNumber = newLessonNumber;
  if (newLessonTitleEn) copy.lessonTitleEn = *newLessonTitleEn;
  if (newLessonGrammarTitle) copy.lessonGrammarTitle = *newLessonGrammarTitle;
  return copy;
}

QString GameContentBundle::scopeLabelAr() const {
  if (!lessonNumber) return QStringLiteral(u"الوحدة %1 كاملة").arg(unitNumber);
  return QStringLiteral(u"الوحدة %1 • الدرس %2").arg(unitNumber).arg(*lessonNumber);
}
