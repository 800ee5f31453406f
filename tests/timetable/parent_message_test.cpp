#include <gtest/gtest.h>

#include "platform/core/config.h"
#include "support/test_root.h"
#include "text_printing.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "teacher_accounts/teacher_profile.h"
#include "timetable/fee_reminder_text.h"
#include "timetable/parent_message_template.h"

namespace {

const QString kHead =
    QStringLiteral(u"رسالة متابعة ولي الأمر — مادة اللغة الإنجليزية\nالمعلم: أ. سارة\nالطالب/ة: ليلى\n");

TeacherGroup saturdayGroup(const QString &gradeLabel) {
  TeacherGroup g;
  g.id = QStringLiteral("grp_1");
  g.name = QStringLiteral(u"مجموعة السبت");
  g.gradeLabel = gradeLabel;
  g.monthlyFee = 175.75;
  return g;
}

// Three classes (present, late, absent), two grades (8/10 then 13/20), seven points.
GroupStudent layla() {
  GroupStudent s;
  s.id = QStringLiteral("st_1");
  s.name = QStringLiteral(u"ليلى");
  s.bonusPoints = 7;
  s.attendanceByDate = {{"2026-03-01", "present"}, {"2026-03-03", "late"}, {"2026-03-05", "absent"}};
  s.grades = {StudentGradeEntry{QStringLiteral("Unit 1"), 8, 10, {}},
              StudentGradeEntry{QStringLiteral(u"تسميع"), 13, 20, {}}};
  return s;
}

TEST(TeacherMessageComposer, EveryTemplateFilledFromTheStudentsFigures) {
  const struct {
    CommunicationTemplateKind kind;
    QString body;
  } cases[] = {
      {CommunicationTemplateKind::absenceToday,
       QStringLiteral(
           u"تنبيه غياب: نحيط سيادتكم علمًا بتغيب الطالب/ة عن حصة اليوم، ونرجو التواصل لتنسيق التعويض ومتابعة الدرس.")},
      {CommunicationTemplateKind::homeworkFollowUp,
       QStringLiteral(
           u"ملاحظة الواجب: نرجو متابعة حل الواجب المنزلي والتأكد من مراجعة مفردات الدرس قبل الحصة القادمة.")},
      // Only the last grade is quoted (13 of 20 is 65 %); the average is of both (80 and 65).
      {CommunicationTemplateKind::assessmentResult,
       QStringLiteral(u"نتيجة التقييم (تسميع): حصل الطالب/ة على 13 من 20 (65%).\nمتوسط الدرجات العام: 73%.")},
      {CommunicationTemplateKind::excellencePraise,
       QStringLiteral(
           u"تهنئة بالتفوق: نشيد بمستوى الطالب/ة والتزامه داخل الحصة (نقاط المشاركة: 7 | نسبة الحضور: 67%).")},
      {CommunicationTemplateKind::fullSummary,
       QStringLiteral(u"نسبة الحضور: 67% (حضر 2 من 3 حصص • غياب: 1)\nمتوسط الدرجات: 73%\nنقاط التشجيع والمشاركة: 7")},
      {CommunicationTemplateKind::generalNote,
       QStringLiteral(u"نحيطكم علمًا باستمرار متابعة مستوى الطالب/ة ونتمنى له دوام التوفيق والتفوق.")},
  };
  ASSERT_EQ(parent_message_template::kinds().size(), 6);
  for (const auto &c : cases) {
    EXPECT_EQ(TeacherMessageComposer::build(c.kind, saturdayGroup(QStringLiteral(u"الصف الثالث")), layla(),
                                            QStringLiteral(u"أ. سارة"), QStringLiteral("   ")),
              kHead + QStringLiteral(u"المجموعة: مجموعة السبت (الصف الثالث)\n") + c.body)
        << parent_message_template::chipLabel(c.kind).toStdString();
  }
}

TEST(TeacherMessageComposer, AStudentWithoutMarksOrGradesAndTheNoteLine) {
  GroupStudent fresh = layla();
  fresh.attendanceByDate.clear();
  fresh.grades.clear();
  fresh.bonusPoints = 0;
  const TeacherGroup g = saturdayGroup(QString());
  const QString groupLine = QStringLiteral(u"المجموعة: مجموعة السبت\n");
  EXPECT_EQ(
      TeacherMessageComposer::build(CommunicationTemplateKind::fullSummary, g, fresh, QStringLiteral(u"أ. سارة"),
                                    QString()),
      kHead + groupLine +
          QStringLiteral(
              u"نسبة الحضور: 100% (حضر 0 من 0 حصة • غياب: 0)\nمتوسط الدرجات: لا توجد تقييمات بعد\nنقاط التشجيع والمشاركة: 0"));
  EXPECT_EQ(
      TeacherMessageComposer::build(CommunicationTemplateKind::assessmentResult, g, fresh, QStringLiteral(u"أ. سارة"),
                                    QStringLiteral(u"  أحسنت في الواجب \n")),
      kHead + groupLine +
          QStringLiteral(u"متابعة التقييم: لم تُرصد درجات اختبارات بعد لهذا الطالب.\nملاحظة المعلم: أحسنت في الواجب"));
}

TEST(TeacherMessageComposer, TodaysAbsenteesAreThoseMarkedAbsentOnThatDay) {
  TeacherGroup g = saturdayGroup(QString());
  const auto marked = [](const QString &id, QMap<QString, QString> marks) {
    GroupStudent s;
    s.id = id;
    s.attendanceByDate = std::move(marks);
    return s;
  };
  g.students = {marked("a", {{"2026-03-07", "absent"}}), marked("b", {{"2026-03-07", "late"}}),
                marked("c", {{"2026-03-06", "absent"}}), marked("d", {{"2026-03-07", "present"}}),
                marked("e", {{"2026-03-07", "absent"}, {"2026-03-06", "present"}})};
  QStringList ids;
  for (const GroupStudent &s : parent_message_template::absentOn(g, QStringLiteral("2026-03-07"))) ids << s.id;
  EXPECT_EQ(ids, (QStringList{"a", "e"}));
}

class FeeReminder : public PlatformTest {
 protected:
  void TearDown() override { TeacherAuthService::currentProfileNotifier().set(std::nullopt); }
};

TEST_F(FeeReminder, ThePoliteReminderWithTheAcademyLinkOrWithout) {
  GroupStudent s = layla();
  s.studentCode = QStringLiteral("ST-4821");
  s.portalSecret = QStringLiteral("K7QFM2XD9P");
  const TeacherGroup g = saturdayGroup(QString());
  const QString lines = QStringLiteral(
      u"السلام عليكم ولي أمر الطالب/ة: ليلى\nتحية طيبة من أ. سارة.\nنود تذكيركم بلطف بموعد سداد اشتراك الشهر الحالي لمجموعة (مجموعة السبت) بقيمة 176 ج.م.\n"
      u"شاكرين لحضراتكم حسن تعاونكم الدائم.");
  EXPECT_EQ(fee_reminder::portalLink(s), QString());  // nobody signed in
  EXPECT_EQ(fee_reminder::text(g, s, QStringLiteral(u"أ. سارة"), QString()), lines);

  Config::setForTesting(Json{{"endpoints", {{"webHost", "https://app.tarnavelo.example/"}}}});
  TeacherProfile profile;
  profile.uid = QStringLiteral("uid-9");
  TeacherAuthService::currentProfileNotifier().set(profile);
  // Without a slug the teacher's id stands in for it.
  const QString link = fee_reminder::portalLink(s);
  EXPECT_EQ(link, QStringLiteral("https://app.tarnavelo.example/t/uid-9?sc=") + s.fullStudentCode());
  EXPECT_EQ(fee_reminder::text(g, s, QStringLiteral(u"أ. سارة"), link),
            lines + QStringLiteral(u"\n\nيمكنكم متابعة الحضور والدرجات عبر تطبيق المعلم:\n") + link);

  // A code typed with characters an address reserves reaches the link encoded.
  s.studentCode = QStringLiteral("st 1&x=2");
  s.portalSecret.clear();
  EXPECT_EQ(fee_reminder::portalLink(s), QStringLiteral("https://app.tarnavelo.example/t/uid-9?sc=ST%201%26X%3D2"));
}

}  // namespace
