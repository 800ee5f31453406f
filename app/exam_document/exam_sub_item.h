// One item inside a printed question block: a prompt with options, a true/false statement,
// an open question with an answer line, a bracket or rewrite item, or a translation sentence.
#pragma once
#include <QString>
#include <QStringList>
#include <optional>

struct ExamSubItem {
  QString text;                             // as printed; may carry its own number and line breaks
  QStringList options;                      // option lines, each starting with its letter ("a) ")
  std::optional<QString> correctionTarget;  // expected word of a bracket, rewrite or gap item
  bool hasAnswerLine = false;
  std::optional<QString> correctAnswer;  // known right answer, when the assembly has one
  bool isTrueFalse = false;
  std::optional<QString> sectionHeader;  // sub-section heading printed before this item
};
