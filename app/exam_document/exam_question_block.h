// One printable question block as the exam document hands it to the PDF engine.
#pragma once
#include "exam_document/exam_sub_item.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct ExamQuestionBlock {
  int number = 0;
  QString title;
  QString arabicTitle;  // left empty by the exam document
  int marks = 0;
  QStringList wordBank;
  std::optional<QString> passageOrDialogueText;
  QList<ExamSubItem> items;
  int writingLinesCount = 0;
  std::optional<QString> writingTopicHint;
  // Answers of the numbered blanks of the passage or dialogue, in blank order, as the answer key
  // prints them; the paper itself never prints them.
  QStringList blankAnswers;
  double offsetY = 0.0;
  double offsetX = 0.0;
  double fontScaleDelta = 0.0;
  double lineSpacingDelta = 0.0;
  double passageFontScaleDelta = 0.0;
  double passageLineSpacingDelta = 0.0;
  bool isContinuationBlock = false;
};
