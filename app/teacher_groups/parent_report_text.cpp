// The parent's WhatsApp report of one student, built by TeacherGroupsService.
#include <QStringList>

#include "teacher_groups/ledger_rounding.h"
#include "platform/core/arabic_count.h"
#include "teacher_groups/teacher_groups_service.h"

QString TeacherGroupsService::buildParentWhatsAppReport(const TeacherGroup &group, const GroupStudent &student,
                                                        const QString &portalLink, const QString &teacherName) {
  using ledger_rounding::wholeText;
  QStringList lines = {
      QStringLiteral(u"تقرير متابعة ولي الأمر — مادة اللغة الإنجليزية"),
      QStringLiteral(u"المعلم: ") + teacherName,
      QStringLiteral(u"الطالب/ة: ") + student.name,
      QStringLiteral(u"المجموعة: ") + group.name,
      QStringLiteral(u"نسبة الحضور: ") + wholeText(student.attendancePercent()) + QStringLiteral(u"% (حضر ") +
          QString::number(student.presentCount()) + QStringLiteral(u" من ") +
          arabicCount(student.totalSessions(), arabic_nouns::session) + QStringLiteral(u" • غياب: ") +
          QString::number(student.absentCount()) + QStringLiteral(")"),
      QStringLiteral(u"نقاط المشاركة والتشجيع: ") + QString::number(student.bonusPoints),
  };
  if (student.grades.isEmpty()) {
    lines << QStringLiteral(u"لا توجد درجات مسجلة حتى الآن.");
  } else {
    lines << QStringLiteral(u"متوسط الدرجات: ") + wholeText(student.averageScorePercent()) + QStringLiteral("%")
          << QStringLiteral(u"آخر التقييمات:");
    const qsizetype first = std::max<qsizetype>(0, student.grades.size() - 5);
    for (qsizetype i = student.grades.size() - 1; i >= first; --i) {
      const StudentGradeEntry &g = student.grades.at(i);
      lines << QStringLiteral("- ") + g.title + QStringLiteral(": ") + wholeText(g.score) + QStringLiteral(" / ") +
                   wholeText(g.maxScore) + QStringLiteral(" (") + wholeText(g.percent()) + QStringLiteral("%)");
    }
  }
  const QString link = portalLink.trimmed();
  if (!link.isEmpty()) {
    lines << QString()
          << QStringLiteral(u"رابط الدخول المباشر لتطبيق المعلم ومتابعة الحضور والدرجات والاختبارات والألعاب:") << link
          << QStringLiteral(u"كود الطالب الشخصي: ") + student.fullStudentCode();
  }
  return lines.join(QLatin1Char('\n')).trimmed();
}
