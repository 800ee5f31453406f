// The grade choices of the online exam builder and the bank questions offered per unit.
#pragma once
#include <QList>
#include <QString>

#include "online_exams/online_exam_question.h"

struct OnlineExamGradeChoice {
  QString arabicTitle;
  QString bankGradeId;  // empty for the all-stages choice
};

struct BankQuestionUnitGroup {
  int unitNumber = 0;
  QString unitTitle;
  QList<OnlineExamQuestion> questions;
};
