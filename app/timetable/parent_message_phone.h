// Whether a parent's stored number can open a WhatsApp chat: its digits, brought to the
// international form the chat links need, must make a whole international number (8 to 15
// digits, no leading zero), Arabic-Indic digits read as the same digits. A local landline, a few
// digits or a name typed in the field cannot.
#pragma once
#include <QString>
#include <optional>

namespace parent_message_phone {
// The international digits, none when the number cannot reach a chat; the chat is opened with
// these, not with the text as typed.
std::optional<QString> chatDigits(const QString &phone);
bool isUsable(const QString &phone);
}  // namespace parent_message_phone
