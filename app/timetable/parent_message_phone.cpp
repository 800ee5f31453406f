#include "timetable/parent_message_phone.h"

#include "platform/core/latin_digits.h"
#include "teacher_accounts/whatsapp_launch_helper.h"

namespace parent_message_phone {

std::optional<QString> chatDigits(const QString &phone) {
  // A number typed on an Arabic keyboard is the same number.
  const QString digits = WhatsAppLaunchHelper::normalizePhone(text::latinDigits(phone));
  if (digits.size() < 8 || digits.size() > 15 || digits.startsWith(QLatin1Char('0'))) return std::nullopt;
  return digits;
}

bool isUsable(const QString &phone) { return chatDigits(phone).has_value(); }

}  // namespace parent_message_phone
