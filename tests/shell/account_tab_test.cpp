// The account tab inside the home shell, whose tabs are built again when the grade or the tab set
// changes under the page.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "library_screens/library_page_state.h"
#include "platform/core/preferences.h"
#include "services/grade_preference_service.h"
#include "services/user_role_service.h"
#include "services_ui/grade_option_tile.h"
#include "services_ui/grade_picker_sheet.h"
#include "shell/account_page_parts.h"
#include "shell/library_shell.h"
#include "students/student_auth_service.h"
#include "support/coro.h"
#include "support/qt_events.h"
#include "support/test_root.h"
#include "support/waits.h"

namespace {

class AccountTabTest : public PlatformTest {
 protected:
  void SetUp() override {
    UserRoleService::resetForTesting();
    GradePreferenceService::resetForTesting();
  }
  void TearDown() override { StudentAuthService::currentStudentNotifier().set(std::nullopt); }

  std::unique_ptr<LibraryShell> openAccountTab() {
    auto shell = std::make_unique<LibraryShell>();
    shell->resize(1200, 800);
    shell->show();
    EXPECT_TRUE(eventually([&] { return !shell->isLoading(); }));
    shell->setActiveTab(4);
    settleUi();
    return shell;
  }
  static MoreTile *tile(LibraryShell &shell, const QString &title) {
    flushDeletes();
    for (auto *t : shell.findChildren<MoreTile *>())
      if (t->title() == title) return t;
    return nullptr;
  }
  static const GradeOption &option(const char *id) {
    for (const GradeOption &o : GradePreferenceService::allGrades())
      if (o.gradeId == QLatin1String(id)) return o;
    throw std::runtime_error("no such grade");
  }
};

}  // namespace

// The header's grade pill moves the student's own grade with the preferred one, though the shell
// builds the page again on the new grade: the page never shows two grades.
TEST_F(AccountTabTest, TheGradePillMovesTheStudentToTheGradePicked) {
  runTask(StudentAuthService::saveQuickStudentProfile(option("m3"), QStringLiteral("Omar")));
  auto shell = openAccountTab();
  QPushButton *pill = nullptr;
  for (auto *b : shell->findChildren<QPushButton *>(QStringLiteral("accountPill")))
    if (b->text() == option("m3").shortLabel) pill = b;
  ASSERT_TRUE(pill);
  pill->click();
  GradePickerSheet *sheet = nullptr;
  ASSERT_TRUE(eventually([&] { return (sheet = shell->window()->findChild<GradePickerSheet *>()); }));
  for (GradeOptionTile *t : sheet->tiles())
    if (t->option().gradeId == QLatin1String("s1")) QTest::mouseClick(t, Qt::LeftButton);
  ASSERT_TRUE(eventually([] {
    const auto &student = StudentAuthService::currentStudentNotifier().value();
    return student && student->gradeId == QLatin1String("s1");
  }));
  EXPECT_EQ(StudentAuthService::currentStudentNotifier().value()->gradeTitle, option("s1").gradeTitle);
  EXPECT_TRUE(tile(*shell, QStringLiteral(u"هوية الحساب: طالب (") + option("s1").gradeTitle + QLatin1Char(')')));
}

// Turning the preview on or off from the page lands on the first tab of the other tab set, and
// that is the tab each set remembers.
TEST_F(AccountTabTest, ThePreviewEntryRemembersTheFirstTabOfTheSetItShows) {
  runTask(UserRoleService::setRole(UserRole::teacher));
  Preferences::setInt(QStringLiteral("last_main_tab_student"), 4);
  auto shell = openAccountTab();
  ASSERT_TRUE(tile(*shell, QStringLiteral(u"معاينة واجهة الطالب")));
  tile(*shell, QStringLiteral(u"معاينة واجهة الطالب"))->tap();
  EXPECT_EQ(shell->navRole(), UserRole::student);
  EXPECT_EQ(shell->activeTab(), 0);
  EXPECT_EQ(Preferences::getInt(QStringLiteral("last_main_tab_student")), 0);
  shell->setActiveTab(4);
  settleUi();
  ASSERT_TRUE(tile(*shell, QStringLiteral(u"العودة إلى واجهة المعلم")));
  tile(*shell, QStringLiteral(u"العودة إلى واجهة المعلم"))->tap();
  EXPECT_EQ(shell->navRole(), UserRole::teacher);
  EXPECT_EQ(shell->activeTab(), 0);
  EXPECT_EQ(Preferences::getInt(QStringLiteral("last_main_tab_teacher")), 0);
}

// The favourites entry opens the library tab on the favourites alone, whatever it was narrowed to.
TEST_F(AccountTabTest, TheFavouritesEntryOpensTheLibraryOnTheFavourites) {
  auto shell = openAccountTab();
  shell->libraryState().editFilter().kind = QStringLiteral(u"امتحانات");
  ASSERT_TRUE(tile(*shell, QStringLiteral(u"المذكرات المفضلة (0)")));
  tile(*shell, QStringLiteral(u"المذكرات المفضلة (0)"))->tap();
  EXPECT_EQ(shell->activeTab(), 1);
  EXPECT_TRUE(shell->libraryState().filter().favoritesOnly);
  EXPECT_EQ(shell->libraryState().filter().kind, QStringLiteral(u"الكل"));
}
