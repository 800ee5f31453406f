// Sends a student card's data to the parent: the chat opens with the message when the student
// has a telephone number with digits; otherwise the message is copied and the teacher told.
// Nothing is said to be sent that was not opened.
#pragma once
#include <QString>

#include "teacher_groups/teacher_group.h"

namespace card_whatsapp_sending {
void send(const QString &code, const TeacherGroup &group, const GroupStudent &student, const QString &teacherName);
}
