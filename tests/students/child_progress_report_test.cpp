// The child's one-page progress report, read back from the PDF it makes.
#include <gtest/gtest.h>

#include "pdf_readback.h"
#include "students/child_progress_report.h"
#include "support/coro.h"
#include "support/test_root.h"

namespace {
class ChildProgressReportTest : public PlatformTest {};

ChildPortalSnapshot snapshotWith(Json portal) {
  ChildPortalSnapshot s;
  s.child = {QStringLiteral("mr-ahmed"), QStringLiteral("ST-4821")};
  s.teacherName = QStringLiteral("Ahmed Academy");
  s.brandColor = QColor(0x7C, 0x3A, 0xED);
  s.portal = std::move(portal);
  return s;
}

int occurrences(const QString &text, const QString &needle) { return static_cast<int>(text.count(needle)); }

TEST_F(ChildProgressReportTest, OnePageWithCappedListsAndCleanText) {
  Json grades = Json::array();
  for (int i = 1; i <= 25; ++i)
    grades.push_back(Json{{"title", "Quiz " + std::to_string(i)}, {"score", 8}, {"percent", 80}});
  Json attendance = Json::array();
  for (int i = 1; i <= 30; ++i)
    attendance.push_back(Json{{"date", "2026-10-" + std::to_string(i)}, {"status", i == 1 ? "absent" : "present"}});
  attendance.push_back("not an object");
  const ChildPortalSnapshot s = snapshotWith(Json{{"name", "Omar"},
                                                  {"teacherNote", "Great work 🌟 keep going"},
                                                  {"grades", grades},
                                                  {"attendanceHistory", attendance},
                                                  {"presentCount", 29},
                                                  {"absentCount", 1}});
  EXPECT_EQ(ChildProgressReport::fileName(s), "parent_report_ST-4821.pdf");
  const auto back = readBack(runTask(ChildProgressReport::buildPdfBytes(s)));
  ASSERT_TRUE(back->ok);
  ASSERT_EQ(back->doc.pageCount(), 1);
  const QSizeF size = back->doc.pagePointSize(0);
  EXPECT_NEAR(size.width(), 595.28, 1);
  EXPECT_NEAR(size.height(), 841.89, 1);
  const QString text = back->text(0);
  EXPECT_TRUE(text.contains("Omar")) << text.toStdString();
  EXPECT_TRUE(text.contains("4821"));  // the read-back order of a code inside Arabic varies
  EXPECT_EQ(occurrences(text, "Quiz "), ChildProgressReport::maxGradeRows);
  EXPECT_TRUE(text.contains("Quiz 10") && !text.contains("Quiz 11"));
  EXPECT_EQ(occurrences(text, "2026-10-"), ChildProgressReport::maxAttendanceRows);
  EXPECT_FALSE(text.contains(QStringLiteral(u"🌟")));
  EXPECT_TRUE(text.contains("8 / 10 (80%)"));
}

TEST_F(ChildProgressReportTest, WithoutGradesTheAverageIsADashAndTheListsAreLeftOut) {
  const auto back = readBack(runTask(ChildProgressReport::buildPdfBytes(snapshotWith(Json{{"name", "Mona"}}))));
  ASSERT_TRUE(back->ok);
  const QString text = back->text(0);
  EXPECT_TRUE(text.contains(QStringLiteral(u"—")));
  EXPECT_FALSE(text.contains(QStringLiteral(u"سجل الحضور الأخير")));
  EXPECT_FALSE(text.contains(QStringLiteral(u"أحدث درجات")));
}
}  // namespace
