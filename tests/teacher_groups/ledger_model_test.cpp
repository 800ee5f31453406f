// The ledger's records: their JSON form, tolerant reading, derived figures, codes, grade
// inference and the weekday test.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ledger_fixtures.h"
#include "teacher_groups/ledger_format_error.h"
#include "teacher_groups/ledger_rounding.h"
#include "teacher_groups/teacher_group.h"
#include "teacher_groups/teacher_groups_service.h"

namespace {
using ledger_fixtures::student;

Json parse(const char *text) { return Json::parse(text); }

TEST(LedgerModel, EmptyObjectsReadAsTheDefaults) {
  const TeacherGroup g = TeacherGroup::fromJson(Json::object());
  EXPECT_EQ(g.id, QString());
  EXPECT_EQ(g.name, QStringLiteral(u"مجموعة"));
  EXPECT_TRUE(g.gradeLabel.isEmpty() && g.scheduleLabel.isEmpty() && g.gradeId.isEmpty());
  EXPECT_EQ(g.currentUnitNumber, 1);
  EXPECT_EQ(g.currentLessonNumber, 1);
  EXPECT_EQ(g.monthlyFee, 200.0);
  EXPECT_TRUE(g.students.isEmpty());

  const StudentGradeEntry e = StudentGradeEntry::fromJson(Json::object());
  EXPECT_EQ(e.title, QStringLiteral(u"تقييم"));
  EXPECT_EQ(e.score, 0.0);
  EXPECT_EQ(e.maxScore, 10.0);
  EXPECT_TRUE(e.dateIso.isEmpty());

  const GroupStudent s = GroupStudent::fromJson(parse(R"({"name": null, "bonusPoints": null})"));
  EXPECT_TRUE(s.name.isEmpty());
  EXPECT_EQ(s.bonusPoints, 0);
}

TEST(LedgerModel, WritesItsKeysInOrderWithDecimalPoints) {
  GroupStudent s = student(QStringLiteral("st_1"), QStringLiteral("Omar"), {"present"}, {{7, 10}}, 3);
  s.portalSecret = QStringLiteral("K7QFM2XD9P");
  TeacherGroup g = ledger_fixtures::group(QStringLiteral("grp_1"), {s});
  g.name = QStringLiteral("A");
  EXPECT_EQ(
      json::dumpText(g.toJson()),
      QStringLiteral(
          R"({"id":"grp_1","name":"A","gradeLabel":"","scheduleLabel":"","gradeId":"","currentUnitNumber":1,)"
          R"("currentLessonNumber":1,"monthlyFee":200.0,"students":[{"id":"st_1","name":"Omar","parentPhone":"",)"
          R"("bonusPoints":3,"attendanceByDate":{"2026-10-01":"present"},"grades":[{"title":"Quiz 1","score":7.0,)"
          R"("maxScore":10.0,"dateIso":"2026-10-01T10:00:00.000"}],"studentCode":")") +
          s.effectiveStudentCode() +
          QStringLiteral(R"(","teacherNote":"","feeStatus":"","portalSecret":"K7QFM2XD9P"}]})"));
  EXPECT_EQ(TeacherGroup::fromJson(g.toJson()).students.first().studentCode, s.effectiveStudentCode());
}

TEST(LedgerModel, ReadingIsTolerantOfOtherKindsOfTextsAndNumbers) {
  const GroupStudent s = GroupStudent::fromJson(parse(R"({"id": 5, "name": true, "bonusPoints": 2.9,
      "attendanceByDate": {"2026-10-01": 1, "2026-10-02": "late"}, "grades": [3, {"score": 4}, "x"]})"));
  EXPECT_EQ(s.id, QStringLiteral("5"));
  EXPECT_EQ(s.name, QStringLiteral("true"));
  EXPECT_EQ(s.bonusPoints, 2);
  EXPECT_EQ(s.attendanceByDate.value(QStringLiteral("2026-10-01")), QStringLiteral("1"));
  ASSERT_EQ(s.grades.size(), 1);
  EXPECT_EQ(s.grades.first().score, 4.0);
  EXPECT_EQ(TeacherGroup::fromJson(parse(R"({"currentUnitNumber": 3.7, "monthlyFee": 150})")).currentUnitNumber, 3);
}

TEST(LedgerModel, AValueOfTheWrongKindCannotBeRead) {
  for (const char *text : {R"({"monthlyFee": "200"})", R"({"students": "none"})", R"({"currentUnitNumber": [1]})",
                           R"({"students": [{"bonusPoints": "3"}]})", R"({"students": [{"attendanceByDate": []}]})",
                           R"({"students": [{"grades": [{"maxScore": "10"}]}]})"}) {
    EXPECT_THROW(TeacherGroup::fromJson(parse(text)), LedgerFormatError) << text;
  }
}

TEST(LedgerModel, AttendanceFigures) {
  const struct {
    std::initializer_list<const char *> marks;
    int present, absent, total;
    double percent;
  } cases[] = {
      {{}, 0, 0, 0, 100},
      {{"present", "late", "absent", "excused"}, 2, 1, 4, 50},
      {{"present", "present", "absent"}, 2, 1, 3, 200.0 / 3},
      {{"absent"}, 0, 1, 1, 0},
  };
  for (const auto &c : cases) {
    const GroupStudent s = student(QStringLiteral("s"), QStringLiteral("n"), c.marks);
    EXPECT_EQ(s.presentCount(), c.present);
    EXPECT_EQ(s.absentCount(), c.absent);
    EXPECT_EQ(s.totalSessions(), c.total);
    EXPECT_DOUBLE_EQ(s.attendancePercent(), c.percent);
  }
}

// A student's marks by date behave as the map of texts they stand for, whatever order the
// changes come in.
TEST(LedgerModel, MarksByDateActAsASortedMapOfTexts) {
  const QStringList dates{QStringLiteral("2026-10-02"), QStringLiteral("2026-09-30"),
                          QStringLiteral("2026-10-02"), QString(),
                          QStringLiteral("2026-10-10"), QStringLiteral(u"غداً"),
                          QStringLiteral("2026-09-30"), QStringLiteral("2026-10-01")};
  AttendanceByDate marks;
  QMap<QString, QString> expected;
  for (qsizetype i = 0; i < dates.size(); ++i) {
    const QString mark = i % 3 == 0 ? QStringLiteral("present") : QStringLiteral("absent %1").arg(i);
    marks.insert(dates.at(i), mark);
    expected.insert(dates.at(i), mark);
    if (i == 5) {
      EXPECT_EQ(marks.remove(QStringLiteral("2026-10-10")), expected.remove(QStringLiteral("2026-10-10")));
      EXPECT_EQ(marks.remove(QStringLiteral("no such date")), 0);
    }
    ASSERT_EQ((QMap<QString, QString>(marks)), expected) << i;
  }
  EXPECT_EQ(AttendanceByDate(expected), marks);
  EXPECT_EQ(marks.value(QStringLiteral("2026-10-02")), expected.value(QStringLiteral("2026-10-02")));
  EXPECT_EQ(marks.value(QStringLiteral("2026-10-03"), QStringLiteral("-")), QStringLiteral("-"));
  EXPECT_TRUE(marks.contains(QString()) && !marks.contains(QStringLiteral("2026-10-03")));
  QStringList keysBackwards;
  for (auto it = marks.cend(); it != marks.cbegin();) keysBackwards.prepend((--it).key());
  EXPECT_EQ(keysBackwards, expected.keys());
  EXPECT_NE(marks, AttendanceByDate({{QStringLiteral("2026-10-02"), QStringLiteral("present")}}));
}

TEST(LedgerModel, GradePercentsAreClampedAndAveraged) {
  const struct {
    double score, max, percent;
  } grades[] = {{12, 10, 100}, {-3, 10, 0}, {5, 0, 0}, {5, -2, 0}, {7, 9, 700.0 / 9}};
  for (const auto &g : grades)
    EXPECT_DOUBLE_EQ((StudentGradeEntry{QString(), g.score, g.max, QString()}.percent()), g.percent);
  EXPECT_EQ(student(QStringLiteral("s"), QStringLiteral("n")).averageScorePercent(), 0.0);
  EXPECT_DOUBLE_EQ(student(QStringLiteral("s"), QStringLiteral("n"), {}, {{12, 10}, {5, 10}}).averageScorePercent(),
                   75.0);
}

TEST(LedgerModel, EffectiveCodesAreStoredOrDerivedAndFullCodesAddTheSecret) {
  const struct {
    const char *id, *name, *stored, *code;
  } cases[] = {
      {"a", "b", "", "ST-7260"},
      {"", "", "", "ST-1095"},
      {"a", "b", "  st-1234 ", "ST-1234"},
      {"a", "b", "st 12", "ST 12"},
  };
  for (const auto &c : cases) {
    GroupStudent s;
    s.id = QString::fromUtf8(c.id);
    s.name = QString::fromUtf8(c.name);
    s.studentCode = QString::fromUtf8(c.stored);
    EXPECT_EQ(s.effectiveStudentCode(), QString::fromUtf8(c.code)) << c.id << "/" << c.name;
    EXPECT_EQ(s.fullStudentCode(), s.effectiveStudentCode());
  }
  GroupStudent s;
  s.studentCode = QStringLiteral("ST-4821");
  s.portalSecret = QStringLiteral("K7QFM2XD9P");
  EXPECT_EQ(s.fullStudentCode(), QStringLiteral("ST-4821-K7QFM-2XD9P"));
  s.studentCode = QStringLiteral("ST-4821-K7QFM-2XD9P");
  EXPECT_EQ(s.fullStudentCode(), QStringLiteral("ST-4821-K7QFM-2XD9P"));
}

TEST(LedgerModel, GradeIsInferredFromThePhrasesInOrder) {
  const struct {
    const char16_t *text;
    const char *grade;
  } cases[] = {
      {u"", "prep3"},
      {u"Grade 4", "prep3"},
      {u"Prep 2 - A", "prep2"},
      {u"الصف الثالث الثانوي", "sec3"},
      {u"ثانوية عامة", "sec3"},
      {u"sec2", "sec2_bac"},
      {u"prim4", "prep3"},
      {u"الاول الاعدادي", "prep3"},
      {u"الصف الأول الإعدادي", "prep1"},
      {u"  P5 ", "p5"},
      {u"أولى ثانوي", "sec1"},
      {u"prep1 sec3", "prep1"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(TeacherGroup::inferGradeIdFromText(QString::fromUtf16(c.text)), QString::fromLatin1(c.grade))
        << QString::fromUtf16(c.text).toStdString();

  TeacherGroup g;
  g.name = QStringLiteral("sec1 evening");
  g.gradeLabel = QStringLiteral("Prep 2");
  EXPECT_EQ(g.effectiveGradeId(), QStringLiteral("prep2"));
  g.gradeId = QStringLiteral(" p6 ");
  EXPECT_EQ(g.effectiveGradeId(), QStringLiteral("p6"));
}

TEST(LedgerModel, WeekdayTestFoldsAlefsAndMatchesPlainSubstrings) {
  const QDate saturday(2026, 12, 12);  // a Saturday
  const struct {
    const char16_t *label;
    QList<int> days;  // days after that Saturday that match (0 Saturday ... 6 Friday)
  } cases[] = {
      {u"السبت والثلاثاء", {0, 3}}, {u"الأحد 5 م", {1}}, {u"", {}}, {u"   ", {}}, {u"واحد", {1}},
      {u"اثنين وخميس", {2, 5}},     {u"Saturday", {}},
  };
  for (const auto &c : cases) {
    TeacherGroup g;
    g.scheduleLabel = QString::fromUtf16(c.label);
    for (int d = 0; d < 7; ++d)
      EXPECT_EQ(g.matchesWeekday(saturday.addDays(d)), c.days.contains(d))
          << g.scheduleLabel.toStdString() << " day " << d;
  }
  EXPECT_EQ(TeacherGroupsService::arabicWeekdayName(saturday), QStringLiteral(u"السبت"));
  EXPECT_EQ(TeacherGroupsService::arabicWeekdayName(saturday.addDays(2)), QStringLiteral(u"الإثنين"));
  EXPECT_EQ(TeacherGroupsService::arabicWeekdayName(saturday.addDays(1)), QStringLiteral(u"الأحد"));
}

TEST(LedgerModel, CopyWithReplacesOnlyTheGivenFields) {
  const GroupStudent s = student(QStringLiteral("st_1"), QStringLiteral("Omar"), {"present"}, {}, 4);
  const GroupStudent c = s.copyWith({.name = QStringLiteral("Ali"), .feeStatus = QStringLiteral("paid")});
  EXPECT_EQ(c.id, s.id);
  EXPECT_EQ(c.name, QStringLiteral("Ali"));
  EXPECT_EQ(c.bonusPoints, 4);
  EXPECT_EQ(c.attendanceByDate, s.attendanceByDate);
  EXPECT_EQ(c.feeStatus, QStringLiteral("paid"));
  const TeacherGroup g = ledger_fixtures::group(QStringLiteral("g"), {s}).copyWith({.monthlyFee = 250.0});
  EXPECT_EQ(g.monthlyFee, 250.0);
  EXPECT_EQ(g.students.size(), 1);
}

TEST(LedgerModel, ShownFiguresRoundHalvesUpAndSentFiguresToOneDecimal) {
  EXPECT_EQ(ledger_rounding::wholeText(66.7), QStringLiteral("67"));
  EXPECT_EQ(ledger_rounding::wholeText(12.5), QStringLiteral("13"));
  EXPECT_EQ(ledger_rounding::wholeText(200.0 / 3), QStringLiteral("67"));
  EXPECT_EQ(ledger_rounding::oneDecimal(200.0 / 3), 66.7);
  EXPECT_EQ(ledger_rounding::oneDecimal(700.0 / 9), 77.8);
  EXPECT_EQ(ledger_rounding::oneDecimal(100), 100.0);
  // A fee stored past the range of a whole number shows as its digits, never wrapped negative.
  EXPECT_EQ(ledger_rounding::wholeText(1e20), QStringLiteral("100000000000000000000"));
  EXPECT_EQ(ledger_rounding::wholeText(-12.5), QStringLiteral("-12"));
  EXPECT_EQ(ledger_rounding::wholeHalfUp(1e20), std::numeric_limits<long long>::max());
  EXPECT_EQ(ledger_rounding::wholeHalfUp(std::nan("")), 0);
}
}  // namespace
