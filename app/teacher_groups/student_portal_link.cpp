#include "teacher_groups/student_portal_link.h"

#include "platform/core/config.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "teacher_accounts/teacher_profile.h"

namespace student_portal_link {

QString teacherSlug(const std::optional<TeacherProfile> &profile) {
  if (!profile) return {};
  const QString slug = profile->appSlug.trimmed();
  return slug.isEmpty() ? profile->uid : slug;
}

QString currentTeacherSlug() { return teacherSlug(TeacherAuthService::currentProfileNotifier().value()); }

QString webBase() {
  QString host = Config::value(QStringLiteral("endpoints.webHost")).trimmed();
  while (host.endsWith(QLatin1Char('/'))) host.chop(1);
  if (!host.isEmpty() && !host.contains(QStringLiteral("://"))) host.prepend(QStringLiteral("https://"));
  return host;
}

QString missingWebHostReason() {
  // The setting's own name is the README's to give, not a user's to read.
  return QStringLiteral(u"لم يُضبط عنوان موقع تطبيقات المعلمين في إعدادات التشغيل");
}

QString link(const QString &slug, const QString &code) {
  const QString base = webBase();
  if (base.isEmpty() || slug.trimmed().isEmpty() || code.trimmed().isEmpty()) return {};
  // The slug and the code are inserted as they are: both are letters, digits and dashes.
  return base + QStringLiteral("/t/") + slug.trimmed() + QStringLiteral("?sc=") + code.trimmed();
}

QString linkFor(const GroupStudent &student) { return link(currentTeacherSlug(), student.fullStudentCode()); }
}  // namespace student_portal_link
