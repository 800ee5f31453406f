// One student's card before it is shared: the card drawn at 300 dpi while the dialog opens,
// shared as a picture or as its card-sized PDF, or sent to the parent.
#pragma once
#include <QCoroTask>
#include <QString>

#include "teacher_groups/teacher_group.h"

class QWidget;

namespace card_preview_dialog {
// Completes when the dialog is closed; the work still running is dropped with it.
QCoro::Task<> open(QWidget *context, TeacherGroup group, int index, GroupStudent student, QString teacherName);
}  // namespace card_preview_dialog
