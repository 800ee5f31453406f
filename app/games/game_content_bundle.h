// The content every game plays from: the multiple-choice questions, words, true/false
// statements and fill-in sentences of one scope (a grade and unit, optionally one lesson, or a
// topic the AI made from a teacher's text). Values only: a change makes a new value, and a
// bundle is never stored or sent.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class SeededRandom;

struct GameQuestionItem {
  QString id;
  QString question;
  QStringList options;
  int correctIndex = 0;
  QString explanation;
  QString category;  // "Grammar", "Novel", "Reading", "Vocabulary" or "Custom Topic"

  // The options in random order, correctIndex following its option (clamped into the options
  // first). Fewer than two options: the item unchanged.
  GameQuestionItem withShuffledOptions(SeededRandom &random) const;
  GameQuestionItem withShuffledOptions() const;
  GameQuestionItem copyWith(const QStringList &newOptions, int newCorrectIndex) const;
  // The correct option's text; empty when the index is outside the options.
  QString correctOption() const;
  bool operator==(const GameQuestionItem &) const = default;
};

struct GameVocabItem {
  QString word;
  QString meaningAr;
  QString exampleSentence;
  bool operator==(const GameVocabItem &) const = default;
};

struct GameTrueFalseItem {
  QString statement;
  bool isTrue = false;
  QString explanation;
  bool operator==(const GameTrueFalseItem &) const = default;
};

struct GameFillBlankItem {
  QString sentence;  // its gap written as "_______"
  QString answer;
  bool operator==(const GameFillBlankItem &) const = default;
};

struct GameContentBundle {
  QString gradeId;  // a hub grade id; for an AI set the page's grade as handed in
  QString gradeTitleAr;
  int unitNumber = 0;
  QString unitLabel;
  std::optional<int> lessonNumber;
  QString lessonTitleEn;
  QString lessonGrammarTitle;
  QList<GameQuestionItem> mcqs;
  QList<GameVocabItem> vocab;
  QList<GameTrueFalseItem> trueFalse;
  QList<GameFillBlankItem> blanks;

  // The four lists replaced; a lesson field not given keeps the bundle's value.
  GameContentBundle copyWith(QList<GameFillBlankItem> newBlanks, QList<GameQuestionItem> newMcqs,
                             QList<GameTrueFalseItem> newTrueFalse, QList<GameVocabItem> newVocab,
                             std::optional<int> newLessonNumber = std::nullopt,
                             std::optional<QString> newLessonTitleEn = std::nullopt,
                             std::optional<QString> newLessonGrammarTitle = std::nullopt) const;
  // "الوحدة 3 كاملة", or "الوحدة 3 • الدرس 2" with a lesson.
  QString scopeLabelAr() const;
  bool operator==(const GameContentBundle &) const = default;
};

// The fixed seven-underscore gap of fill-in sentences.
inline constexpr char16_t kGameBlankGap[] = u"_______";
