#include "timetable/fee_reminder_text.h"

#include <QStringList>
#include <QUrl>

#include "teacher_groups/ledger_rounding.h"
#include "teacher_groups/student_portal_link.h"

namespace fee_reminder {

QString portalLink(const GroupStudent &student) {
  // The full code (with the portal secret) is what opens the student's page; a code typed by the
  // teacher may hold any character, so both parts go into the address encoded.
  const auto encoded = [](const QString &part) { return QString::fromLatin1(QUrl::toPercentEncoding(part.trimmed())); };
  return student_portal_link::link(encoded(student_portal_link::currentTeacherSlug()),
                                   encoded(student.fullStudentCode()));
}

QString text(const TeacherGroup &group, const GroupStudent &student, const QString &teacherName, const QString &link) {
  QStringList lines = {
      QStringLiteral(u"السلام عليكم ولي أمر الطالب/ة: ") + student.name,
      QStringLiteral(u"تحية طيبة من ") + teacherName + QStringLiteral("."),
      QStringLiteral(u"نود تذكيركم بلطف بموعد سداد اشتراك الشهر الحالي لمجموعة (") + group.name +
          QStringLiteral(u") بقيمة ") + ledger_rounding::wholeText(group.monthlyFee) + QStringLiteral(u" ج.م."),
      QStringLiteral(u"شاكرين لحضراتكم حسن تعاونكم الدائم."),
  };
  if (!link.isEmpty()) {
    lines << QString() << QStringLiteral(u"يمكنكم متابعة الحضور والدرجات عبر تطبيق المعلم:") << link;
  }
  return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).trimmed();
}

}  // namespace fee_reminder
