// The builder's three question sources, each a bottom sheet that gives back what the teacher
// chose; the builder puts it into its list.
#pragma once
#include <QCoroTask>
#include <QList>
#include <QString>
#include <optional>

#include "online_exams/online_exam_question.h"

class QWidget;

namespace online_exam_sheets {

// A new question (editing none) or the edited one; none when the sheet was dismissed.
QCoro::Task<std::optional<OnlineExamQuestion>> manualQuestion(QWidget *context,
                                                              std::optional<OnlineExamQuestion> editing);

struct AiQuestions {
  QList<OnlineExamQuestion> questions;
  // What was left out of the answer and why, in Arabic; empty when nothing was.
  QString leftOut;
};
// Questions written by the AI service for the grade; none when nothing was added.
QCoro::Task<AiQuestions> aiQuestions(QWidget *context, QString gradeTitle);

struct BankPick {
  QList<OnlineExamQuestion> questions;
  // The chosen unit's title; empty with all units chosen.
  QString unitTitle;
};
// existing: the exam's questions, offered ticked and disabled.
QCoro::Task<std::optional<BankPick>> bankQuestions(QWidget *context, QString bankGradeId,
                                                   QList<OnlineExamQuestion> existing);

}  // namespace online_exam_sheets
