#include "teacher_profile_screens/teacher_contact_links.h"

#include "platform/core/json.h"
#include "teacher_accounts/teacher_profile.h"
#include "teacher_accounts/teachers_service.h"

namespace {
bool present(const QString &value) { return !value.trimmed().isEmpty(); }
}  // namespace

bool TeacherContactValues::hasContacts() const {
  return present(whatsapp) || present(phone) || present(telegram) || present(facebook);
}

TeacherContactValues TeacherContactValues::from(const std::optional<TeacherProfile> &profile) {
  TeacherContactValues v;
  if (!profile) return v;
  v.allowContact = profile->allowContact;
  // A WhatsApp field the teacher left empty on purpose does not fall back to the phone.
  v.whatsapp = profile->whatsapp.isNull() ? profile->phone : profile->whatsapp;
  v.phone = profile->phone;
  v.telegram = profile->telegram;
  v.facebook = profile->facebook;
  v.teachingLocations = profile->teachingLocations;
  v.schedules = profile->centerSchedules;
  return v;
}

namespace teacher_contact {
QString whatsAppMessage(const QString &teacherName) {
  return QStringLiteral(u"السلام عليكم، أنا طالب في منصة Tarnavelo وأود الاستفسار من ") +
         TeachersService::formatAttribution(teacherName) + QStringLiteral(u" عن الدروس والمجموعات والمذكرات.");
}

QString bookingMessage(const QString &centerName, const QString &days, const QString &grade, const QString &teacherName,
                       const QString &time) {
  return QStringLiteral(u"السلام عليكم يا ") + TeachersService::formatAttribution(teacherName) +
         QStringLiteral(u"، أود الاستفسار وحجز موعد حصص (") + grade + QStringLiteral(u") في (") + centerName +
         QStringLiteral(u") يوم (") + days + QStringLiteral(u") الساعة (") + time + QStringLiteral(u"). الطالب: ");
}

}  // namespace teacher_contact
