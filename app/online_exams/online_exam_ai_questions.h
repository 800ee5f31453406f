// How the AI question sheet asks for questions and reads the answer into exam questions.
#pragma once
#include <QList>
#include <QString>

#include "online_exams/online_exam_question.h"
#include "platform/core/json_fwd.h"

namespace online_exam_ai_questions {

// The question-type word the block generator understands for each kind.
QString typeWord(OnlineExamQuestionType kind);

// Whether a true/false answer word means True: "True", "TRUE", "true." do; "Not true",
// "untrue", "isn't true", "False" and any other word do not.
bool meansTrue(const QString &answer);

struct Reading {
  // The answer held at least one usable entry (an object in its "items" list).
  bool hadEntries = false;
  QList<OnlineExamQuestion> questions;
};

// Entries missing a prompt or an answer, and choice entries with fewer than two options, are
// dropped. Ids are "ai_<micros>_<position>". Throws OnlineExamFormatError when "items" or an
// entry's "options" is not a list.
Reading read(const Json &answer, OnlineExamQuestionType kind, qint64 micros);

}  // namespace online_exam_ai_questions
