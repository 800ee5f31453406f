// The account page, the librarian tour, the rating prompt, the pronunciation sheet and the
// about dialog, as a user meets them.
#include <QApplication>
#include <QDialog>
#include <QRegularExpression>
#include <QLabel>
#include <QPushButton>

#include "community/teacher_moderation_service.h"
#include "library/downloads_service.h"
#include "students/student_auth_service.h"
#include "support/test_pictures.h"
#include "teacher_accounts_ui/teacher_avatar_widget.h"
#include "platform/cloud/cloud_app.h"
#include "platform/core/preferences.h"
#include "platform/ui/choice_chips.h"
#include "platform/ui/navigator.h"
#include "shell/about_dialog.h"
#include "shell/account_page_parts.h"
#include "shell/account_tab_page.h"
#include "platform/ui/sliding_pages.h"
#include "shell/librarian_tour_dialog.h"
#include "shell/privacy_policy_page.h"
#include "shell/library_shell.h"
#include "services_ui/app_rating_service.h"
#include "services/cloud_tts_service.h"
#include "services_ui/pronunciation_settings_sheet.h"
#include "shell/theme_mode.h"
#include "library_screens/teacher_publish_screen.h"
#include "shell_ui/shell_ui_test.h"
#include "support/coro.h"
#include "support/qt_events.h"
#include "support/waits.h"
#include "teacher_accounts/teacher_auth_service.h"

namespace {

// Gives each test a window with a navigator and one plain page at its root, so a page pushed by a
// test makes the depth 2. The dialogs are top-level widgets and are therefore searched for in the
// application, not in this window.
class AccountAndTourTest : public ShellUiTest {
 protected:
  void SetUp() override {
    ShellUiTest::SetUp();
    CloudTtsService::resetForTesting();
    window(1000, 760);
    navigator = new Navigator(window_.get());
    window_->layout()->addWidget(navigator);
    // Registers this navigator for code that reaches it without a pointer. It has to stand before
    // any page or dialog under test is opened, and TearDown takes it back.
    Navigator::setRoot(navigator);
    navigator->push(root = new QWidget);
    show();
  }
  void TearDown() override {
    // A test that stops at a failed assertion can leave its dialogs behind. They are deleted here,
    // or the next test's search by name could find them.
    for (QWidget *w : QApplication::topLevelWidgets())
      if (qobject_cast<QDialog *>(w)) delete w;
    Navigator::setRoot(nullptr);
    // The signed-in teacher and student live in static notifiers, so they are cleared, or the next
    // test would start with somebody signed in.
    TeacherAuthService::currentProfileNotifier().set(std::nullopt);
    StudentAuthService::currentStudentNotifier().set(std::nullopt);
    CloudTtsService::resetForTesting();
    ShellUiTest::TearDown();
  }
  // Finds a top-level widget by its object name. Hidden ones do not count, so a closed dialog
  // still waiting to be deleted is not taken for an open one. The result is null when nothing
  // matches or when the widget is of another type.
  template <typename T>
  static T *openDialog(const QString &name) {
    for (QWidget *w : QApplication::topLevelWidgets())
      if (w->objectName() == name && w->isVisible()) return qobject_cast<T *>(w);
    return nullptr;
  }
  // Pending deletions are carried out first, because a page that has just rebuilt itself can still
  // hold its old labels, and their text would be mixed with the new. The marks are removed from
  // the copy that text() returns, so the labels keep theirs.
  static QStringList texts(QWidget *in) {
    flushDeletes();
    QStringList all;
    // What the user reads: the invisible direction marks and isolates are left out.
    static const QRegularExpression controls(QStringLiteral(u"[\u200E\u200F\u2066-\u2069]"));
    for (auto *label : in->findChildren<QLabel *>()) all << label->text().remove(controls);
    return all;
  }
  // The title has to match in full, which the block list test relies on: "قائمة المحظورين" does
  // not find the tile that reads "قائمة المحظورين (2)". Null means that there is no such tile.
  static MoreTile *tile(QWidget *in, const QString &title) {
    for (auto *t : in->findChildren<MoreTile *>())
      if (t->title() == title) return t;
    return nullptr;
  }

  Navigator *navigator = nullptr;
  QWidget *root = nullptr;
};

TEST_F(AccountAndTourTest, TheAccountPageFollowsTheRoleAndStoresTheTheme) {
  // A guest's anonymous account (made by a vote or an exam attempt) still reads as signed out.
  runTask(Cloud::auth().signInAnonymously());
  TeacherAuthService::init();
  // The sign-in state reaches the service through queued work, so the queue is run before the
  // result is read.
  runQueuedWork();
  EXPECT_FALSE(TeacherAuthService::isLoggedIn());
  runTask(UserRoleService::setRole(UserRole::teacher));
  auto *page = new AccountTabPage(true);
  navigator->push(page);
  // Nobody is signed in and nothing is saved yet, so the page must offer the login, show 0
  // favourites and say that there are no downloads.
  QStringList shown = texts(page);
  for (const QString &expected : {QStringLiteral(u"وضع المعلم"), QStringLiteral(u"تسجيل الدخول بحساب معلم"),
                                  QStringLiteral(u"واجهة المعلم والنشر"), QStringLiteral(u"معاينة واجهة الطالب"),
                                  QStringLiteral(u"المذكرات المفضلة (0)"), QStringLiteral(u"لا توجد ملفات محمّلة بعد"),
                                  QStringLiteral(u"Tarnavelo • الإصدار 2.0.0 (Build 78)")})
    EXPECT_TRUE(shown.contains(expected)) << expected.toStdString();
  EXPECT_FALSE(shown.contains(QStringLiteral(u"تسجيل الخروج من حساب المعلم")));
  EXPECT_FALSE(shown.contains(QStringLiteral(u"إحصائيات نشاطي على الهاتف")));

  TeacherProfile profile;
  profile.uid = QStringLiteral("t1");
  profile.isVerified = true;
  // The profile is put straight into the notifier, and the page already open has to redraw itself
  // from it. Both names are empty, so the header falls back to a general name with the title
  // before it and the tick of a verified account after it.
  TeacherAuthService::currentProfileNotifier().set(profile);
  shown = texts(page);
  EXPECT_TRUE(shown.contains(QStringLiteral(u"أ/ معلم اللغة الإنجليزية ✔"))) << "both names empty";
  EXPECT_TRUE(shown.contains(QStringLiteral(u"حساب معلم موثق • الإصدار 2.0.0 (Build 78)")));
  EXPECT_TRUE(shown.contains(QStringLiteral(u"حذف الحساب نهائياً")));

  // The section the theme is chosen in stays open while the page takes the new theme.
  const auto appearance = [page] {
    settleUi();  // the page built before is gone
    // The section is searched for on each call, because the page builds its parts again when the
    // theme changes and a pointer kept from before would be left dangling.
    for (CollapsibleMoreSection *section : page->findChildren<CollapsibleMoreSection *>())
      if (section->title() == QStringLiteral(u"المظهر والعرض")) return section;
    return static_cast<CollapsibleMoreSection *>(nullptr);
  };
  ASSERT_NE(appearance(), nullptr);
  appearance()->setExpanded(true);
  // Chip 2 stores "system" and chip 1 below selects dark. The chips are fetched again for the
  // second press, for the same reason as the section.
  page->findChild<ChoiceChips *>("themeChoice")->chip(2)->click();
  EXPECT_TRUE(eventually([] { return Preferences::getString(QStringLiteral("theme_mode"), QString()) == "system"; }));
  page->findChild<ChoiceChips *>("themeChoice")->chip(1)->click();
  EXPECT_TRUE(eventually([] { return ThemeModeController::themeModeNotifier().value() == ThemeMode::dark; }));
  // This is the newly built section, not the one expanded above, so the page must have carried the
  // open state across the rebuild.
  EXPECT_TRUE(appearance()->isExpanded());

  runTask(UserRoleService::setRole(UserRole::student));
  // The grade id "s3" is what the identity line below spells out as the third secondary year.
  runTask(GradePreferenceService::setPreferredGradeById(QStringLiteral("s3")));
  shown = texts(page);
  EXPECT_TRUE(shown.contains(QStringLiteral(u"حساب الطالب")));
  EXPECT_TRUE(shown.contains(QStringLiteral(u"هوية الحساب: طالب (الصف الثالث الثانوي)")));
  EXPECT_TRUE(shown.contains(QStringLiteral(u"تقرير متابعة المستوى لولي الأمر")));
  EXPECT_FALSE(shown.contains(QStringLiteral(u"تسجيل الخروج من حساب الطالب")))
      << "no student profile: nothing to sign out of";
}

// The header's pill and the downloads row follow the downloads count by themselves.
TEST_F(AccountAndTourTest, TheDownloadsCountRedrawsThePage) {
  auto *page = new AccountTabPage(false);
  navigator->push(page);
  DownloadsService::downloadsCountNotifier().set(3);
  // The texts are collected while the count is 3 and judged after it is back at 0, so the shared
  // count is already restored when the checks run. The pill is a button, which texts() does not
  // see because it reads labels, so its text is added here.
  const QStringList shown = [&] {
    flushDeletes();
    QStringList all = texts(page);
    for (auto *b : page->findChildren<QPushButton *>(QStringLiteral("accountPill"))) all << b->text();
    return all;
  }();
  DownloadsService::downloadsCountNotifier().set(0);
  EXPECT_TRUE(shown.contains(QStringLiteral(u"3 أوفلاين")));
  EXPECT_TRUE(shown.contains(QStringLiteral(u"3 ملفات جاهزة للقراءة بدون إنترنت")));
}

// A teacher's names read with the title the directory gives them; the block list's row counts the
// blocks as they change; the header shows the teacher's or the student's own photo.
TEST_F(AccountAndTourTest, TheTeachersRowsShowTheTitledNameTheBlockCountAndThePhotos) {
  // The block list is kept by a static service, so it is emptied before the test and again at its
  // end.
  TeacherModerationService::resetForTesting();
  runTask(UserRoleService::setRole(UserRole::teacher));
  TeacherProfile profile;
  profile.uid = QStringLiteral("t1");
  profile.displayName = QStringLiteral("Sami");
  // The photo is a small picture inside the address itself, so it can be shown without any
  // network.
  profile.photoUrl = QStringLiteral("data:image/png;base64,") + QString::fromLatin1(pngBytes(QSize(8, 8)).toBase64());
  TeacherAuthService::currentProfileNotifier().set(profile);
  auto *page = new AccountTabPage(true);
  navigator->push(page);
  EXPECT_EQ(page->findChild<QLabel *>(QStringLiteral("accountHeaderName"))->text(), QStringLiteral(u"أ/ Sami"));
  EXPECT_TRUE(tile(page, QStringLiteral(u"أ/ Sami")));
  // With nobody blocked, the row carries no number at all, not "(0)".
  EXPECT_TRUE(tile(page, QStringLiteral(u"قائمة المحظورين")));
  // Used as a condition to wait on: the picture may arrive after the header is built, and the
  // header may be replaced meanwhile, so the avatar is looked up on each call.
  const auto headerPhoto = [&] {
    flushDeletes();
    auto *avatar = page->findChild<TeacherAvatarWidget *>(QStringLiteral("accountHeaderAvatar"));
    return avatar && avatar->showsPicture();
  };
  EXPECT_TRUE(eventually(headerPhoto));

  BlockedUserEntry one, two;
  one.blockedKey = QStringLiteral("uid_a");
  two.blockedKey = QStringLiteral("uid_b");
  // The list given replaces the whole list of blocks. Two entries make the row read "(2)", and the
  // empty list below takes the number away again.
  TeacherModerationService::applyMyBlocks({one, two});
  flushDeletes();
  EXPECT_TRUE(tile(page, QStringLiteral(u"قائمة المحظورين (2)")));
  TeacherModerationService::applyMyBlocks({});
  flushDeletes();
  EXPECT_TRUE(tile(page, QStringLiteral(u"قائمة المحظورين")));

  runTask(UserRoleService::setRole(UserRole::student));
  StudentProfile student;
  student.displayName = QStringLiteral("Omar");
  student.photoUrl = profile.photoUrl;
  StudentAuthService::currentStudentNotifier().set(student);
  EXPECT_TRUE(eventually(headerPhoto)) << "the student's photo";
  StudentAuthService::currentStudentNotifier().set(std::nullopt);
  flushDeletes();
  // The photo and the placeholder share one object name and differ in type. The search by type
  // must find nothing, while the search for a plain QWidget below still finds the placeholder.
  EXPECT_FALSE(page->findChild<TeacherAvatarWidget *>(QStringLiteral("accountHeaderAvatar")))
      << "no photo: the round placeholder";
  EXPECT_TRUE(page->findChild<QWidget *>(QStringLiteral("accountHeaderAvatar")));
  TeacherModerationService::resetForTesting();
}

// The teacher's publish row opens the library's publish screen; the support row's book request
// opens the library's request sheet, without a grade.
TEST_F(AccountAndTourTest, ThePublishAndBookRequestRowsOpenTheLibrarysScreens) {
  runTask(UserRoleService::setRole(UserRole::teacher));
  auto *page = new AccountTabPage(true);
  navigator->push(page);
  MoreTile *publish = tile(page, QStringLiteral(u"انشر مذكرتك معنا"));
  ASSERT_TRUE(publish);
  publish->tap();
  EXPECT_TRUE(eventually([&] { return qobject_cast<TeacherPublishScreen *>(navigator->current()) != nullptr; }));
  navigator->pop();
  // The return is waited for, so the second row is looked up and tapped when the account page is
  // on top again.
  ASSERT_TRUE(eventually([&] { return navigator->current() == page; }));
  MoreTile *request = tile(page, QStringLiteral(u"طلب مذكرة أو كتاب غير متوفر"));
  ASSERT_TRUE(request);
  request->tap();
  // The request opens as a sheet and not as a page of the navigator, so it is searched for in the
  // whole window.
  EXPECT_TRUE(eventually([&] { return window_->findChild<QWidget *>(QStringLiteral("bookRequestSheet")) != nullptr; }));
}

TEST_F(AccountAndTourTest, TheTourMarksItselfSeenOnlyWhenFinishedOrSkipped) {
  QStringList finished;
  {
    // The callback receives the role the tour ends with. Each tour lives in its own block, so the
    // first is destroyed before the second opens.
    LibrarianTourDialog tour([&](const QString &role) { finished << role; }, root);
    tour.show();
    tour.findChild<QPushButton *>("tourSkipButton")->click();
    // Skipping on the first page, with no role chosen, reports the student's role.
    EXPECT_EQ(finished, QStringList{QStringLiteral(u"طالب")});
  }
  {
    LibrarianTourDialog tour([&](const QString &role) { finished << role; }, root);
    tour.show();
    auto *next = tour.findChild<QPushButton *>("tourNextButton");
    // Four presses lead from page 0 to page 4, the last of the five. A fifth press there would
    // finish the tour.
    for (int i = 0; i < 4; ++i) next->click();
    ASSERT_EQ(tour.currentPage(), 4);
    tour.findChild<QPushButton *>("tourRole_teacher")->click();
    // Going back one page and forward again must keep the chosen role. The last press then reports
    // the teacher, not the student's role that a skip gives.
    tour.findChild<QPushButton *>("tourPrevButton")->click();
    next->click();
    EXPECT_EQ(next->text(), QStringLiteral(u"ابدأ استخدام التطبيق الآن"));
    next->click();
    EXPECT_EQ(finished.last(), QStringLiteral(u"معلم"));
  }
  // The shell's tour: Esc closes it without the flag; finishing sets it.
  librarian_tour::open(root);
  auto *tour = openDialog<LibrarianTourDialog>("librarianTourDialog");
  ASSERT_TRUE(tour);
  QTest::keyClick(tour, Qt::Key_Escape);
  EXPECT_FALSE(Preferences::getBool(QStringLiteral("has_seen_librarian_tour"), false));
  // Opened a second time after Esc, the tour starts at page 0 again, and skipping it now does set
  // the flag.
  librarian_tour::open(root);
  tour = openDialog<LibrarianTourDialog>("librarianTourDialog");
  ASSERT_TRUE(tour);
  EXPECT_EQ(tour->currentPage(), 0);
  tour->findChild<QPushButton *>("tourSkipButton")->click();
  EXPECT_TRUE(Preferences::getBool(QStringLiteral("has_seen_librarian_tour"), false));
  EXPECT_EQ(UserRoleService::currentRoleNotifier().value(), UserRole::student) << "the tour leaves the role alone";
}

// A drag across the tour's page turns it as the buttons do: the step and the page slide on.
TEST_F(AccountAndTourTest, TheTourTurnsWhenItsPageIsDragged) {
  LibrarianTourDialog tour([](const QString &) {}, root);
  tour.show();
  // The drag is made with positions on the page, so the window has to be on the screen and laid
  // out before they are measured.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&tour));
  auto *pages = tour.findChild<SlidingPages *>("tourPages");
  ASSERT_TRUE(pages);
  QWidget *page = pages->currentWidget();
  const QPoint from = page->rect().center();
  QTest::mousePress(page, Qt::LeftButton, {}, from);
  // The release lies twice the swipe distance to the right of the press, well past the threshold.
  // A drag to the right goes forward here, as in a text read from right to left: page 0 becomes
  // page 1, which the chip calls step 2 of 5.
  QTest::mouseRelease(page, Qt::LeftButton, {}, from + QPoint(SlidingPages::kSwipePx * 2, 0));
  EXPECT_EQ(tour.currentPage(), 1);
  EXPECT_EQ(tour.findChild<QLabel *>("tourStepChip")->text(), QStringLiteral(u"الخطوة 2 من 5"));
  // The tour's own page number changes at once, while the sliding widget reaches its new index
  // later, so this one is waited for.
  EXPECT_TRUE(eventually([&] { return pages->currentIndex() == 1; }));
}

TEST_F(AccountAndTourTest, TheRatingPromptComesAfterTheSecondAndSixthActionUntilRated) {
  QList<int> promptedAt;
  // Seven actions go one past the last expected prompt, so a prompt that came back at once after
  // "later" would be noticed.
  for (int action = 1; action <= 7; ++action) {
    runTask(AppRatingService::recordPositiveAction(root));
    if (auto *prompt = openDialog<QDialog>("ratingDialog")) {
      promptedAt << action;
      prompt->findChild<QPushButton *>("rateLaterButton")->click();
      // The closed dialog is really deleted before the next action, so a prompt found then is a
      // new one.
      flushDeletes();
    }
  }
  EXPECT_EQ(promptedAt, (QList<int>{2, 6}));
  EXPECT_EQ(Preferences::getInt(QStringLiteral("app_action_count"), 0), 7);

  // Opened directly, without an action, so the counter stays at 7 and the check after rating
  // compares with a known number.
  AppRatingService::showRatingDialog(root);
  openDialog<QDialog>("ratingDialog")->findChild<QPushButton *>("rateNowButton")->click();
  EXPECT_TRUE(Preferences::getBool(QStringLiteral("app_already_rated"), false));
  runTask(AppRatingService::recordPositiveAction(root));
  EXPECT_EQ(Preferences::getInt(QStringLiteral("app_action_count"), 0), 7) << "counting stops once rated";
}

TEST_F(AccountAndTourTest, ThePronunciationSheetStoresEachChoiceAndSpeaksASample) {
  // The stored rates are not segment values themselves, and the expected result is the nearest of
  // the values shown. 0.4 lies 0.04 from 0.36 and 0.06 from 0.46, so it gives 0.36. 0.51 lies 0.05
  // from 0.46 and 0.04 from 0.55, so it gives 0.55.
  const struct {
    double stored;
    double segment;
  } cases[] = {{0.45, 0.46}, {0.4, 0.36}, {0.51, 0.55}};
  for (const auto &c : cases) EXPECT_DOUBLE_EQ(PronunciationSettingsSheet::segmentFor(c.stored), c.segment);

  QStringList spoken;
  // The sheet is handed its speaker, here a coroutine that notes the text and ends at once, so no
  // sound is needed. The list is declared before the sheet and so outlives it.
  PronunciationSettingsSheet sheet([&](QString text) -> QCoro::Task<> {
    spoken << text;
    co_return;
  });
  sheet.show();
  sheet.findChild<QPushButton *>("accent_en-GB")->click();
  // Chip 2 is the fastest of the three rates above, 0.55. Both choices are stored without a save
  // button, but not necessarily within the click, hence the waits.
  sheet.findChild<ChoiceChips *>("speechRateChoice")->chip(2)->click();
  EXPECT_TRUE(eventually(
      [] { return Preferences::getString(QStringLiteral("tts_preferred_accent_v1"), QString()) == "en-GB"; }));
  EXPECT_TRUE(eventually([] { return Preferences::getDouble(QStringLiteral("tts_preferred_rate_v1"), 0) == 0.55; }));
  sheet.testButton()->click();
  EXPECT_TRUE(eventually([&] { return spoken.size() == 1; }));
  // The test button must become usable again after the sample has ended, or a second sample could
  // not be played.
  EXPECT_TRUE(eventually([&] { return sheet.testButton()->isEnabled(); }));
}

TEST_F(AccountAndTourTest, ThePolicyFromTheAboutDialogIsTheOneScreenLeftOnTop) {
  bool asked = false;
  // The dialog does not open the policy itself but calls this function, which pushes the page on
  // the navigator.
  AboutDialog::show(root, [&] {
    asked = true;
    navigator->push(new PrivacyPolicyPage);
  });
  auto *about = openDialog<QDialog>("aboutDialog");
  ASSERT_TRUE(about);
  EXPECT_TRUE(texts(about).contains(QStringLiteral(u"الإصدار: 2.0.0 (Build 78)")));
  about->findChild<QPushButton *>("aboutPolicyButton")->click();
  EXPECT_TRUE(eventually([&] { return asked; }));
  flushDeletes();
  EXPECT_FALSE(openDialog<QDialog>("aboutDialog"));
  EXPECT_TRUE(qobject_cast<PrivacyPolicyPage *>(navigator->current()));
  // The root and the policy page make 2. A greater depth would mean that the policy had been
  // pushed more than once.
  EXPECT_EQ(navigator->depth(), 2);
}

}  // namespace
