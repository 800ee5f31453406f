// How the AI question sheet asks for questions and reads the answer into exam questions.
#pragma once
#include <QList>
#include <QString>

#include "online_exams/online_exam_question.h"
#include "platform/core/json_fwd.h"
#include "services/ai_answer_items.h"

namespace online_exam_ai_questions {

// The question-type word the block generator understands for each kind.
QString typeWord(OnlineExamQuestionType kind);

struct Reading {
  // The answer held at least one entry (an object in its "items" list).
  bool hadEntries = false;
  QList<OnlineExamQuestion> questions;
  // The entries left out, by why.
  AiLeftOut leftOut;
};

// An entry is taken only whole: its prompt and answer texts (a number or an object in their
// place leaves it out), and for a choice question at least two distinct options, the answer
// one of them in the one answer form; for a true-or-false question the answer "True" or
// "False" in that form. Every other entry is left out and counted. Ids are
// "ai_<micros>_<position>". Throws OnlineExamFormatError when "items" or an entry's "options"
// is not a list.
Reading read(const Json &answer, OnlineExamQuestionType kind, qint64 micros);

}  // namespace online_exam_ai_questions
