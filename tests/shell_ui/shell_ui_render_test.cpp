// Renders the sidebar, the first-run screen and the grade picker to PNGs, in the light and the
// dark theme, so their looks can be checked by eye: Arabic shaped and laid out right to left.
// Set TARNAVELO_RENDER_DIR to keep the pictures; otherwise they go to the test's temporary folder.
#include <QToolButton>
#include <QTest>
#include <QDir>
#include <QLabel>
#include <QPushButton>

#include "platform/core/folders.h"
#include "platform/ui/bottom_sheet.h"
#include "shell/desktop_sidebar.h"
#include "services_ui/grade_picker_sheet.h"
#include "shell/onboarding_role_card.h"
#include "shell/theme_mode.h"
#include "shell_ui/shell_ui_test.h"
#include "support/waits.h"

namespace {
class ShellUiRenderTest : public ShellUiTest {
 protected:
  void save(const QString &name) {
    settleUi();
    const QImage picture = window_->grab().toImage();
    const QString folder = qEnvironmentVariable("TARNAVELO_RENDER_DIR", Folders::ensure(Folders::temp()));
    ASSERT_TRUE(picture.save(QDir(folder).filePath(name + QStringLiteral(".png")))) << name.toStdString();
    EXPECT_EQ(picture.size(), window_->size());
  }

  static QString suffix(bool dark) { return dark ? QStringLiteral("_dark") : QStringLiteral("_light"); }
};
}  // namespace

TEST_F(ShellUiRenderTest, SidebarExpandedAndCollapsed) {
  const SidebarIdentity who{SidebarTeacherProfile{QStringLiteral(u"أ. منى عادل"), QString(), QString(), QString()},
                            std::nullopt, QString()};
  for (bool dark : {false, true}) {
    for (bool collapsed : {false, true}) {
      AppTheme::apply(*qApp, dark);
      DesktopWorkspaceController::sidebarCollapsedNotifier().set(collapsed);
      QWidget *win = window(1280, 760);
      auto *sidebar = new DesktopSidebar(DesktopSidebarInput::forShell(true, 1, who), win);
      win->layout()->addWidget(sidebar);
      win->layout()->addWidget(new QWidget(win));
      show();
      // The start edge is the right one: the sidebar sits at the window's right.
      EXPECT_EQ(sidebar->geometry().right(), win->width() - 1);
      save(QStringLiteral("sidebar_") + (collapsed ? QStringLiteral("collapsed") : QStringLiteral("expanded")) +
           suffix(dark));
    }
  }
}

TEST_F(ShellUiRenderTest, OnboardingSteps) {
  // Every account path offered, so that the buttons show enabled.
  OnboardingAccountHooks hooks;
  hooks.studentGoogleSignIn = [](QString, GradeOption) -> QCoro::Task<bool> { co_return false; };
  hooks.showStudentLoginSheet = [](QWidget *, QString) -> QCoro::Task<bool> { co_return false; };
  hooks.teacherGoogleSignIn = []() -> QCoro::Task<bool> { co_return false; };
  OnboardingRoleSelectionPage::setAccountHooks(hooks);
  for (bool dark : {false, true}) {
    AppTheme::apply(*qApp, dark);
    ThemeModeController::themeModeNotifier().set(dark ? ThemeMode::dark : ThemeMode::light);
    QWidget *win = window(1100, 820);
    auto *page = new OnboardingRoleSelectionPage([] {}, win);
    win->layout()->addWidget(page);
    show();
    save(QStringLiteral("onboarding_role") + suffix(dark));
    QTest::mouseClick(page->findChild<OnboardingRoleCard *>(QStringLiteral("roleCard_student")), Qt::LeftButton);
    save(QStringLiteral("onboarding_student") + suffix(dark));
    QTest::mouseClick(page->findChild<QToolButton *>(QStringLiteral("onboardingBack")), Qt::LeftButton);
    QTest::mouseClick(page->findChild<OnboardingRoleCard *>(QStringLiteral("roleCard_teacher")), Qt::LeftButton);
    save(QStringLiteral("onboarding_teacher") + suffix(dark));
  }
  ThemeModeController::themeModeNotifier().set(ThemeMode::system);
}

TEST_F(ShellUiRenderTest, GradePickerSheet) {
  for (bool dark : {false, true}) {
    AppTheme::apply(*qApp, dark);
    GradePreferenceService::currentGradeNotifier().set(GradePreferenceService::allGrades()[4]);
    window(1000, 760);
    show();
    auto task = GradePickerSheet::pick(window_.get());
    save(QStringLiteral("grade_picker") + suffix(dark));
    BottomSheet::dismiss(window_->findChild<GradePickerSheet *>());
    settleUi();
  }
}
