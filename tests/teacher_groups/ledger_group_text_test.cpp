// A group read straight from its stored text: what it reads equals the tolerant reading of the
// same text, and anything not in the ledger's own form is left to that reading.
#include <gtest/gtest.h>

#include "ledger_fixtures.h"
#include "teacher_groups/ledger_format_error.h"
#include "teacher_groups/ledger_group_text_reader.h"
#include "teacher_groups/teacher_group.h"

namespace {

TEST(LedgerGroupText, ReadsWhatTheTolerantReadingReadsOrLeavesItToIt) {
  GroupStudent omar = ledger_fixtures::student(QStringLiteral("st_1"), QStringLiteral(u"عمر \"الصغير\" \\ 😀"),
                                               {"present", "late", "absent"}, {{7, 10}, {8.5, 20}}, 3);
  omar.teacherNote = QStringLiteral("line\none\ttab");
  omar.portalSecret = QStringLiteral("K7QFM2XD9P");
  omar.feeStatus = QStringLiteral("paid");
  TeacherGroup written =
      ledger_fixtures::group(QStringLiteral("grp_1"), {omar, ledger_fixtures::student(QStringLiteral("st_2"), {})});
  written.name = QStringLiteral(u"الثالث الإعدادي");
  written.monthlyFee = 175.5;
  const QByteArray own = json::dump(written.toJson());

  const struct {
    const char *name;
    QByteArray text;
    bool readHere;
  } cases[] = {
      {"the ledger's own text", own, true},
      {"an empty group", "{}", true},
      {"keys in another order, spaces, escapes",
       R"( { "students" : [ { "name" : "\u00e9\ud83d\ude00", "id" : "a" } ] , "id" : "g\/1" } )", true},
      {"numbers of the other kind",
       R"({"monthlyFee": 150, "currentUnitNumber": 2.9, "currentLessonNumber": 3.5,
           "students": [{"bonusPoints": 1e3, "grades": [{"score": 7, "maxScore": 20}]}]})",
       true},
      {"numbers at the ends of their fields",
       R"({"monthlyFee": 1000000, "currentUnitNumber": 1, "currentLessonNumber": 1000.9,
           "students": [{"bonusPoints": 2147483647, "grades": [{"score": 0, "maxScore": 0}, {"score": 1e4}]}]})",
       true},
      {"dates out of order, one twice",
       R"({"students": [{"attendanceByDate": {"2026-10-03": "late", "2026-10-01": "x", "2026-10-03": "absent", "": ""}}]})",
       true},
      {"a null", R"({"name": null})", false},
      {"a key it does not know", R"({"id": "g", "colour": "red"})", false},
      {"a key twice", R"({"students": [], "students": [{"id": "a"}]})", false},
      {"a fee that is text", R"({"monthlyFee": "200"})", false},
      {"a text that is a number", R"({"id": 5})", false},
      {"a mark that is a number", R"({"students": [{"attendanceByDate": {"2026-10-01": 1}}]})", false},
      {"a student that is no map", R"({"students": [7]})", false},
      {"a grade that is no map", R"({"students": [{"grades": ["x"]}]})", false},
      {"students that are a map", R"({"students": {}})", false},
      {"a name that is a map", R"({"name": {"first": "A"}})", false},
      {"a flag", R"({"students": [{"bonusPoints": true}]})", false},
      {"no group", "[]", false},
      {"not JSON", "{\"id\": ", false},
      {"text after the group", R"({"id": "g"} x)", false},
      {"a damaged letter", "{\"id\": \"\xff\"}", false},
  };
  for (const auto &c : cases) {
    const std::optional<TeacherGroup> read = ledger_group_text::read(c.text);
    EXPECT_EQ(read.has_value(), c.readHere) << c.name;
    if (read) EXPECT_EQ(*read, TeacherGroup::fromJson(Json::parse(c.text.toStdString()))) << c.name;
  }
  // A number outside what its field holds is not cut to fit by either reading: both refuse it,
  // and the store keeps its group or student aside.
  const char *outside[] = {
      R"({"students": [{"bonusPoints": 9223372036854775807}]})",
      R"({"students": [{"bonusPoints": 18446744073709551615}]})",
      R"({"students": [{"bonusPoints": -1}]})",
      R"({"currentLessonNumber": 9223372036854775808})",
      R"({"currentUnitNumber": -1})",
      R"({"currentUnitNumber": 0.5})",
      R"({"currentLessonNumber": 1001})",
      R"({"monthlyFee": 1e308})",
      R"({"monthlyFee": -1})",
      R"({"monthlyFee": 1000000.5})",
      R"({"students": [{"grades": [{"score": -5, "maxScore": 0}]}]})",
      R"({"students": [{"grades": [{"score": 5, "maxScore": 1e5}]}]})",
  };
  for (const char *text : outside) {
    EXPECT_FALSE(ledger_group_text::read(QByteArray(text)).has_value()) << text;
    EXPECT_THROW(TeacherGroup::fromJson(Json::parse(text)), LedgerFormatError) << text;
  }
  // Its own text reads back to the group as written (the derived code now stored).
  GroupStudent stored = omar;
  stored.studentCode = omar.effectiveStudentCode();
  const std::optional<TeacherGroup> back = ledger_group_text::read(own);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->students.first(), stored);
  EXPECT_EQ(back->name, written.name);
  EXPECT_EQ(back->monthlyFee, 175.5);
}

}  // namespace
