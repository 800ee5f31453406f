// A unit's mock exam. Sections are kept as bank objects, normalised so that every reader finds a
// "passage" and a "question_text" where the bank left them out.
#pragma once
#include <QList>
#include <QStringList>

#include "platform/core/json.h"

struct BankMockExam {
  int totalMarks = 40;
  int durationMinutes = 90;
  QStringList instructions;
  QList<Json> sections;

  static BankMockExam fromJson(const Json &object);
};
