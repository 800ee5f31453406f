// Small question blocks for the fitting and drawing tests.
#pragma once
#include <QColor>

#include "exam_document/exam_question_block.h"

ExamSubItem item(const QString &text, const QStringList &options = {});
// "a) go", "b) goes", ... from the option bodies.
QStringList lettered(const QStringList &bodies);
ExamSubItem trueFalseItem(const QString &text);
ExamSubItem lineItem(const QString &text);

ExamQuestionBlock block(int number, const QString &title, int marks, const QList<ExamSubItem> &items = {});
ExamQuestionBlock writingBlock(int number, int lines);
// A block of `count` short multiple-choice items.
ExamQuestionBlock mcqBlock(int number, int count);

// The colours and flags one page template draws its blocks with.
struct TemplateLook {
  QColor accent;
  bool roundBadge, blackAndWhite, juniorCard;
  QColor primary, lightBackground;
};
TemplateLook modernClean();
TemplateLook ecoPhotocopy();
TemplateLook juniorCreative();
