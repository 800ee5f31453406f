#include "timetable_screens/card_whatsapp_sending.h"

#include "platform/core/clipboard.h"
#include "platform/ui/snack_bar.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "teacher_accounts/whatsapp_launch_helper.h"
#include "timetable/student_qr_identity.h"

namespace card_whatsapp_sending {

void send(const QString &code, const TeacherGroup &group, const GroupStudent &student, const QString &teacherName) {
  const QString message = StudentQrIdentity::buildWhatsAppCardMessage(
      code, group, TeacherAuthService::currentProfileNotifier().value(), student, teacherName);
  const QString phone = student.parentPhone.trimmed();
  if (phone.isEmpty()) {
    Clipboard::setText(message);
    SnackBar::show(QStringLiteral(u"لا يوجد رقم هاتف؛ تم نسخ بيانات الكارت للحافظة."), SnackBarKind::info, 4000);
    return;
  }
  // A number that cannot be read opens nothing: the message is copied so the teacher can still
  // send it, and told what is wrong with the number.
  const WhatsAppLaunchHelper::ChatNumber number = WhatsAppLaunchHelper::parentNumber(phone);
  if (!number.refusal.isEmpty()) {
    Clipboard::setText(message);
    SnackBar::show(number.refusal + QStringLiteral(u" تم نسخ بيانات الكارت للحافظة."), SnackBarKind::warning, 4000);
    return;
  }
  if (!WhatsAppLaunchHelper::openChat(message, number.digits)) {
    Clipboard::setText(message);
    SnackBar::show(QStringLiteral(u"تعذر فتح واتساب؛ تم نسخ بيانات الكارت للحافظة."), SnackBarKind::warning, 4000);
  }
}

}  // namespace card_whatsapp_sending
