#include "timetable/parent_message_template.h"

#include <QStringList>

#include "platform/core/arabic_count.h"
#include "teacher_groups/ledger_rounding.h"

using ledger_rounding::wholeText;

namespace parent_message_template {

QList<CommunicationTemplateKind> kinds() {
  return {CommunicationTemplateKind::absenceToday,     CommunicationTemplateKind::homeworkFollowUp,
          CommunicationTemplateKind::assessmentResult, CommunicationTemplateKind::excellencePraise,
          CommunicationTemplateKind::fullSummary,      CommunicationTemplateKind::generalNote};
}

QString chipLabel(CommunicationTemplateKind kind) {
  switch (kind) {
    case CommunicationTemplateKind::absenceToday:
      return QStringLiteral(u"تنبيه غياب اليوم");
    case CommunicationTemplateKind::homeworkFollowUp:
      return QStringLiteral(u"ملاحظة بخصوص الواجب");
    case CommunicationTemplateKind::assessmentResult:
      return QStringLiteral(u"نتيجة التقييم / الشهر");
    case CommunicationTemplateKind::excellencePraise:
      return QStringLiteral(u"تهنئة بالتفوق والمشاركة");
    case CommunicationTemplateKind::fullSummary:
      return QStringLiteral(u"ملخص أداء وحضور شامل");
    case CommunicationTemplateKind::generalNote:
      break;
  }
  return QStringLiteral(u"رسالة متابعة عامة");
}

}  // namespace parent_message_template

namespace {

QStringList body(CommunicationTemplateKind kind, const GroupStudent &student) {
  const QString attendance = wholeText(student.attendancePercent());
  switch (kind) {
    case CommunicationTemplateKind::absenceToday:
      return {QStringLiteral(
          u"تنبيه غياب: نحيط سيادتكم علمًا بتغيب الطالب/ة عن حصة اليوم، ونرجو التواصل لتنسيق التعويض ومتابعة الدرس.")};
    case CommunicationTemplateKind::homeworkFollowUp:
      return {QStringLiteral(
          u"ملاحظة الواجب: نرجو متابعة حل الواجب المنزلي والتأكد من مراجعة مفردات الدرس قبل الحصة القادمة.")};
    case CommunicationTemplateKind::assessmentResult: {
      if (student.grades.isEmpty()) return {QStringLiteral(u"متابعة التقييم: لم تُرصد درجات اختبارات بعد لهذا الطالب.")};
      const StudentGradeEntry &last = student.grades.last();
      return {
          QStringLiteral(u"نتيجة التقييم (") + last.title + QStringLiteral(u"): حصل الطالب/ة على ") +
              wholeText(last.score) + QStringLiteral(u" من ") + wholeText(last.maxScore) + QStringLiteral(" (") +
              wholeText(last.percent()) + QStringLiteral("%)."),
          QStringLiteral(u"متوسط الدرجات العام: ") + wholeText(student.averageScorePercent()) + QStringLiteral("%.")};
    }
    case CommunicationTemplateKind::excellencePraise:
      return {QStringLiteral(u"تهنئة بالتفوق: نشيد بمستوى الطالب/ة والتزامه داخل الحصة (نقاط المشاركة: ") +
              QString::number(student.bonusPoints) + QStringLiteral(u" | نسبة الحضور: ") + attendance +
              QStringLiteral("%).")};
    case CommunicationTemplateKind::fullSummary:
      return {QStringLiteral(u"نسبة الحضور: ") + attendance + QStringLiteral(u"% (حضر ") +
                  QString::number(student.presentCount()) + QStringLiteral(u" من ") +
                  arabicCount(student.totalSessions(), arabic_nouns::session) + QStringLiteral(u" • غياب: ") +
                  QString::number(student.absentCount()) + QStringLiteral(")"),
              QStringLiteral(u"متوسط الدرجات: ") +
                  (student.grades.isEmpty() ? QStringLiteral(u"لا توجد تقييمات بعد")
                                            : wholeText(student.averageScorePercent()) + QStringLiteral("%")),
              QStringLiteral(u"نقاط التشجيع والمشاركة: ") + QString::number(student.bonusPoints)};
    case CommunicationTemplateKind::generalNote:
      break;
  }
  return {QStringLiteral(u"نحيطكم علمًا باستمرار متابعة مستوى الطالب/ة ونتمنى له دوام التوفيق والتفوق.")};
}

}  // namespace

QString TeacherMessageComposer::build(CommunicationTemplateKind kind, const TeacherGroup &group,
                                      const GroupStudent &student, const QString &teacherName, const QString &note) {
  QString groupLine = QStringLiteral(u"المجموعة: ") + group.name;
  if (!group.gradeLabel.isEmpty()) groupLine += QStringLiteral(" (") + group.gradeLabel + QStringLiteral(")");
  QStringList lines = {QStringLiteral(u"رسالة متابعة ولي الأمر — مادة اللغة الإنجليزية"),
                       QStringLiteral(u"المعلم: ") + teacherName, QStringLiteral(u"الطالب/ة: ") + student.name,
                       groupLine};
  lines << body(kind, student);
  const QString trimmedNote = note.trimmed();
  if (!trimmedNote.isEmpty()) lines << QStringLiteral(u"ملاحظة المعلم: ") + trimmedNote;
  return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).trimmed();
}

QList<GroupStudent> parent_message_template::absentOn(const TeacherGroup &group, const QString &dateKey) {
  QList<GroupStudent> absent;
  for (const GroupStudent &student : group.students) {
    if (student.attendanceByDate.value(dateKey) == QLatin1String("absent")) absent.append(student);
  }
  return absent;
}
