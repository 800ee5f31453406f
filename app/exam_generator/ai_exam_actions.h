// The AI exam of the generator: ask the AI service for a whole exam of the current grade and,
// when the answer holds every part the grade's paper prints, put it in place of the exam. A
// failed or partial answer changes nothing and says why in Arabic.
#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QString>

class AiExamGeneratorPageState;

namespace exam_generator {

struct AiExamOutcome {
  bool replaced = false;
  QString error;  // Arabic; empty when replaced, or when the page closed meanwhile
};

QCoro::Task<AiExamOutcome> generateAiExam(QPointer<AiExamGeneratorPageState> page, QString topic);

}  // namespace exam_generator
