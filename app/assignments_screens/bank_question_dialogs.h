// The bank tab's two dialogs: a question typed by hand, and the text the AI extracts from.
#pragma once
#include <QCoroTask>
#include <optional>

#include "assignments/custom_teacher_question.h"

class QWidget;

namespace bank_question_dialogs {
// The new question ("myq_" + the clock in ms), or nothing when the dialog was cancelled. Save
// does nothing while the question text or the answer is blank.
QCoro::Task<std::optional<CustomTeacherQuestion>> askQuestion(QWidget *context);
// The pasted text, trimmed; nothing when cancelled.
QCoro::Task<std::optional<QString>> askText(QWidget *context);
}  // namespace bank_question_dialogs
