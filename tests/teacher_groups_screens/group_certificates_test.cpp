#include "sheets_fixture.h"
#include "teacher_groups_screens/group_certificates.h"

namespace {

GroupStudent graded(const QString &id, const QString &name, const QList<double> &scores, int points = 0,
                    QMap<QString, QString> attendance = {}) {
  GroupStudent s;
  s.id = id;
  s.name = name;
  s.studentCode = QStringLiteral("ST-%1").arg(1000 + id.toInt());
  s.bonusPoints = points;
  s.attendanceByDate = std::move(attendance);
  for (double score : scores) s.grades.append(StudentGradeEntry{QStringLiteral("t"), score, 100, QString()});
  return s;
}

TEST(GroupCertificates, RanksByAverageKeepingTheGroupsOrderOnTies) {
  TeacherGroup g;
  g.name = QStringLiteral(u"مجموعة الأحد");
  g.gradeLabel = QStringLiteral(u"الصف الثالث الإعدادي ");
  g.students = {graded(QStringLiteral("1"), QStringLiteral(u"أمل"), {70}),
                graded(QStringLiteral("2"), QStringLiteral(u"باسم"), {92}),
                graded(QStringLiteral("3"), QStringLiteral(u"جنى"), {60, 80}, 3)};
  const group_certificates::Handoff handoff = group_certificates::build(g);
  EXPECT_EQ(handoff.contextTitle, g.name);

  const struct {
    int rank;
    QString name, achievement, code, scoreText, percentText, boardScore, boardLabel;
  } expected[] = {
      {1, QStringLiteral(u"باسم"), QStringLiteral(u"المركز #1 • متوسط 92%"), QStringLiteral("ST-1002"),
       QStringLiteral("92%"), QStringLiteral("92%"), QStringLiteral(u"92% | حضور 100%"), QStringLiteral(u"امتياز")},
      {2, QStringLiteral(u"أمل"), QStringLiteral(u"المركز #2 • متوسط 70%"), QStringLiteral("ST-1001"),
       QStringLiteral("70%"), QStringLiteral("70%"), QStringLiteral(u"70% | حضور 100%"), QStringLiteral(u"متفوق")},
      {3, QStringLiteral(u"جنى"), QStringLiteral(u"المركز #3 • متوسط 70%"), QStringLiteral("ST-1003"),
       QStringLiteral(u"3 نقاط"), QStringLiteral("70%"), QStringLiteral(u"70% | حضور 100%"), QStringLiteral(u"متفوق")},
  };
  ASSERT_EQ(handoff.recipients.size(), 3);
  ASSERT_EQ(handoff.entries.size(), 3);
  for (int i = 0; i < 3; ++i) {
    const CertificateRecipient &r = handoff.recipients[i];
    EXPECT_EQ(r.rank, expected[i].rank);
    EXPECT_EQ(r.name, expected[i].name);
    EXPECT_EQ(r.achievement, expected[i].achievement);
    EXPECT_EQ(r.reason, QString());
    EXPECT_EQ(r.group, g.gradeLabel) << "the grade label as stored";
    EXPECT_EQ(r.code, expected[i].code);
    EXPECT_EQ(r.scoreText, expected[i].scoreText);
    EXPECT_EQ(r.percentText, expected[i].percentText);
    EXPECT_EQ(handoff.entries[i],
              (HonorBoardEntry{expected[i].rank, expected[i].name, expected[i].boardScore, expected[i].boardLabel}));
  }
}

TEST(GroupCertificates, StudentsWithoutGradesComeLastWithTheirAttendance) {
  TeacherGroup g;
  g.name = QStringLiteral(u"مجموعة الاثنين");
  const QMap<QString, QString> twoOfThree{{QStringLiteral("2026-12-01"), QStringLiteral("present")},
                                          {QStringLiteral("2026-12-02"), QStringLiteral("late")},
                                          {QStringLiteral("2026-12-03"), QStringLiteral("absent")}};
  g.students = {graded(QStringLiteral("1"), QStringLiteral(u"بلا درجات"), {}, 2, twoOfThree),
                graded(QStringLiteral("2"), QStringLiteral(u"بلا حصص"), {}),
                graded(QStringLiteral("3"), QStringLiteral(u"متفوقة"), {85})};
  const group_certificates::Handoff handoff = group_certificates::build(g);
  ASSERT_EQ(handoff.recipients.size(), 3);
  EXPECT_EQ(handoff.recipients[0].name, QStringLiteral(u"متفوقة"));
  EXPECT_EQ(handoff.entries[0].gradeLabel, QStringLiteral(u"امتياز")) << "85 is excellent";

  const CertificateRecipient &points = handoff.recipients[1];
  EXPECT_EQ(points.achievement, QStringLiteral(u"المركز #2 • متوسط 0%"));
  EXPECT_EQ(points.scoreText, QStringLiteral(u"نقطتان"));
  EXPECT_EQ(points.percentText, QStringLiteral("67%")) << "attendance stands in for a missing average";
  EXPECT_EQ(points.group, g.name) << "no grade label: the group's name";
  EXPECT_EQ(handoff.entries[1].scoreText, QStringLiteral(u"0% | حضور 67%"));

  const CertificateRecipient &nothing = handoff.recipients[2];
  EXPECT_EQ(nothing.scoreText, QStringLiteral("0%"));
  EXPECT_EQ(nothing.percentText, QStringLiteral("100%")) << "no recorded class counts as full attendance";
}

}  // namespace
