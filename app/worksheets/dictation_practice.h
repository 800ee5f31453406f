// One practice session of the vocabulary dictation: the words in a new order each session,
// the current word and its answer, the meanings offered for it, and the score. The three
// practice modes share it: spelling and meaning answers are checked once per word, an oral
// mark moves on at once.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "curriculum/unit_revision_sheet_model.h"

enum class DictationPracticeMode { voiceSpelling, meaningMcq, oralFlashcards };

QString toString(DictationPracticeMode mode);  // "DictationPracticeMode.voiceSpelling" ...

class DictationPractice {
 public:
  // A new session over a shuffled copy of the words; unitWords give the meanings offered.
  void start(const QList<RevisionVocabRow> &words, const QList<RevisionVocabRow> &unitWords);

  const QList<RevisionVocabRow> &sessionWords() const { return session_; }
  int currentIndex() const { return index_; }
  int correctCount() const { return correct_; }
  bool finished() const { return finished_; }
  std::optional<bool> answerState() const { return answer_; }
  const std::optional<QString> &chosenOption() const { return chosen_; }
  const QStringList &options() const { return options_; }
  bool isEmpty() const { return session_.isEmpty(); }
  // The word being asked; none past the end or without words.
  const RevisionVocabRow *current() const;
  // Percent of right answers, halves away from zero.
  int percent() const;

  // Letter case and spaces at both ends are the only differences forgiven. Nothing happens for
  // an answered word or an empty answer.
  void checkSpelling(const QString &typed);
  void checkMeaning(const QString &chosen);
  // Oral marking: counts the word when known and moves on.
  void recordOral(bool known);
  // The next word, or the end of the session; true when there is a next word.
  bool advance();

 private:
  void prepareQuestion();

  QList<RevisionVocabRow> session_;
  QList<RevisionVocabRow> unitWords_;
  int index_ = 0;
  int correct_ = 0;
  bool finished_ = false;
  std::optional<bool> answer_;
  std::optional<QString> chosen_;
  QStringList options_;
};

// The word-count chips: 5, 10, 15, 20 and the unit's number of words, each value once, no 0.
QList<int> dictationCountChoices(int unitWords);
// "الكل (23)" for the all-words chip beyond 20, else the value.
QString dictationCountLabel(int value, int unitWords);
