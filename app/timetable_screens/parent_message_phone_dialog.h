// The dialog in which the teacher records a parent's WhatsApp number. A number that cannot open
// a chat is refused with a line under the field; with "send after save" it also offers WhatsApp's
// own share screen ("اختر من واتساب").
#pragma once
#include <QCoroTask>
#include <QString>
#include <optional>

#include "teacher_groups/teacher_group.h"

class QWidget;

namespace parent_message_phone_dialog {
// The answer that asks for WhatsApp's share screen instead of a number.
inline const QString kShareOnly = QStringLiteral("__SHARE_ONLY__");
// The trimmed number as typed, kShareOnly, or none when cancelled or closed.
QCoro::Task<std::optional<QString>> ask(QWidget *context, GroupStudent student, bool sendAfterSave);
}  // namespace parent_message_phone_dialog
