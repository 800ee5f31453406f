// The AI request that turns a pasted English text into questions for the teacher's bank, and
// the reading of its answer. The answer is untrusted: what cannot be read adds nothing, and
// the teacher reviews what was read before it is saved.
#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "assignments/custom_teacher_question.h"
#include "services/ai_answer_bounds.h"

namespace bank_question_extraction {
// What the bank tab can hold of one answer: a few dozen question cards of a paragraph each (the
// request asks for six).
inline constexpr AiAnswerBounds kAnswerBounds{.mostChars = 60000, .mostItems = 30, .mostTextChars = 1000};
// The longest pasted text a request carries.
inline constexpr qsizetype kPastedTextMaxChars = 20000;

// The fixed request text, the pasted text and one line feed.
QString prompt(const QString &pastedText);
// {"temperature": 0.3, "responseMimeType": "application/json"}.
Json generationConfig();
QStringList models();
// The questions of the answer in its order (ids "ai_q_<ms>_<position>"); empty for no answer,
// a blank or malformed one, or one with no whole item. An item is taken only whole: its texts
// given as texts, and a choice question's answer one of its two or more distinct options (kept
// as that option's text); the others are left out and counted in leftOut.
QList<CustomTeacherQuestion> parseAnswer(const std::optional<QString> &answer, const QDateTime &now,
                                         AiLeftOut *leftOut = nullptr);
}  // namespace bank_question_extraction
