/*
 * Drives the grade sheet through its coroutine: pick starts, the test clicks or presses a key, and
 * the task then yields the grade or nullopt. Each test also reads the grade notifier or the stored
 * preferences, because clearing and dismissing both yield nullopt.
 */
#include <QPushButton>

#include "platform/core/preferences.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/bottom_sheet_overlay.h"
#include "services_ui/grade_option_tile.h"
#include "services_ui/grade_picker_sheet.h"
#include "shell_ui/shell_ui_test.h"
#include "support/coro.h"
#include "support/waits.h"
#include "shell_ui/grade_fixture.h"

namespace {
class GradePickerSheetTest : public ShellUiTest {
 protected:
  // The caller owns the task, since the pick is still unfinished when this returns. Settling the
  // UI lets the sheet appear before it is looked up.
  GradePickerSheet *open(QCoro::Task<std::optional<GradeOption>> &task) {
    window(1000, 760);
    show();
    task = GradePickerSheet::pick(window_.get());
    settleUi();
    return window_->findChild<GradePickerSheet *>();
  }

  // Returns a list, so a second marked tile would show up as a failure.
  static QStringList marked(GradePickerSheet *sheet) {
    QStringList ids;
    for (GradeOptionTile *tile : sheet->tiles()) {
      if (tile->isMarked()) ids << tile->option().gradeId;
    }
    return ids;
  }
};

}  // namespace

TEST_F(GradePickerSheetTest, WithoutAPreferredGradeATapPicksAndStoresIt) {
  QCoro::Task<std::optional<GradeOption>> task;
  GradePickerSheet *sheet = open(task);
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->clearButton(), nullptr);
  EXPECT_TRUE(marked(sheet).isEmpty());
  ASSERT_EQ(sheet->tiles().size(), 14);
  EXPECT_EQ(sheet->tiles().first()->option().gradeId, QStringLiteral("s3"));
  // The sheet may take at most eight tenths of the window: 608 pixels of a height of 760.
  EXPECT_LE(window_->findChild<BottomSheetOverlay *>()->findChild<QFrame *>(QStringLiteral("bottomSheet"))->height(),
            window_->height() * 8 / 10);

  QTest::mouseClick(sheet->tiles()[6], Qt::LeftButton);
  ASSERT_TRUE(settles(task));
  const std::optional<GradeOption> picked = runTask(std::move(task));
  ASSERT_TRUE(picked.has_value());
  EXPECT_EQ(picked->gradeId, QStringLiteral("p6"));
  EXPECT_EQ(GradePreferenceService::currentGradeNotifier().value(), picked);
  // Drops what is held in memory, so the next read has to come from storage.
  Preferences::resetForTesting();  // what a restart reads
  EXPECT_EQ(Preferences::getString(QStringLiteral("user_preferred_grade_id")), QStringLiteral("p6"));
}

TEST_F(GradePickerSheetTest, ThePreferredGradeIsMarkedAndCanBeCleared) {
  // Stored before the sheet opens, so that the sheet starts with a mark and a clear button.
  runTask(GradePreferenceService::setGrade(grade("m1")));
  QCoro::Task<std::optional<GradeOption>> task;
  GradePickerSheet *sheet = open(task);
  EXPECT_EQ(marked(sheet), QStringList{QStringLiteral("m1")});
  ASSERT_NE(sheet->clearButton(), nullptr);
  EXPECT_EQ(sheet->clearButton()->text(), QStringLiteral(u"إلغاء التحديد"));
  QTest::mouseClick(sheet->clearButton(), Qt::LeftButton);
  ASSERT_TRUE(settles(task));
  // Nullopt alone would also fit a dismissal; the emptied notifier and the missing key show that
  // the grade was cleared.
  EXPECT_EQ(runTask(std::move(task)), std::nullopt);
  EXPECT_EQ(GradePreferenceService::currentGradeNotifier().value(), std::nullopt);
  EXPECT_FALSE(Preferences::containsKey(QStringLiteral("user_preferred_grade_id")));
  // Other readers keep the last grade title.
  EXPECT_EQ(Preferences::getString(QStringLiteral("cached_student_grade")), grade("m1").gradeTitle);
}

TEST_F(GradePickerSheetTest, EscapeClosesWithoutAChoice) {
  runTask(GradePreferenceService::setGrade(grade("s2")));
  QCoro::Task<std::optional<GradeOption>> task;
  GradePickerSheet *sheet = open(task);
  QTest::keyClick(sheet->tiles()[0], Qt::Key_Escape);
  ASSERT_TRUE(settles(task));
  EXPECT_EQ(runTask(std::move(task)), std::nullopt);
  // The earlier grade is still there, which tells Escape apart from the clear button.
  EXPECT_EQ(GradePreferenceService::currentGradeNotifier().value()->gradeId, QStringLiteral("s2"));
}
