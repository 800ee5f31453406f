/*
 * Runs the first-run screen from the role choice to the end of each path: skip, quick start,
 * Google, e-mail sheet and teacher. The account side is replaced by hooks that record their
 * arguments and end as the test chooses, and a gate can hold a sign-in open so that the page is
 * seen while busy. Tests then read the completion counter, the stored preferences and the last
 * snack bar. Several tests loop over cases in one process, so they reset whatever they compare
 * before each round.
 */
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QCoroSignal>
#include <stdexcept>

#include "platform/cloud/cloud_error.h"
#include "platform/cloud/google_sign_in.h"
#include "platform/core/preferences.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/focus_ring.h"
#include "platform/ui/readable_accent.h"
#include "platform/ui/status_chip.h"
#include "services_ui/grade_option_tile.h"
#include "shell/onboarding_role_card.h"
#include "shell_ui/shell_ui_test.h"
#include "support/coro.h"
#include "support/gate.h"
#include "support/waits.h"
#include "shell_ui/grade_fixture.h"

namespace {
// What a sign-in hook does when it is called.
enum class Outcome { signedIn, cancelled, fails };

// Holds the page under test and all that the hooks record. The hooks capture this fixture by
// pointer, so they write into the members of the running test.
class OnboardingTest : public ShellUiTest {
 protected:
  void SetUp() override {
    ShellUiTest::SetUp();
    // Forces Google sign-in to count as available, so results do not depend on how the machine is
    // set up; the nullopt in TearDown takes the override away again.
    google_sign_in::setAvailableForTesting(true);
  }
  void TearDown() override {
    google_sign_in::setAvailableForTesting(std::nullopt);
    ShellUiTest::TearDown();
  }

  // Hooks that record their calls; sign-ins wait for the gate when holdSignIn is set.
  void installHooks(Outcome outcome, bool holdSignIn = false) {
    OnboardingAccountHooks hooks;
    // The spaces around the name are deliberate: the field shows them as they are, while saving
    // trims them.
    hooks.currentStudentName = [] { return QStringLiteral(u"  ليلى حسن "); };
    hooks.saveQuickStudentProfile = [this](GradeOption grade, QString name) -> QCoro::Task<> {
      quickSaves_ << qMakePair(grade.gradeId, name);
      co_return;
    };
    // A coroutine lambda reads its captures through the closure object and does not copy them into
    // its frame. The installed hooks must therefore stay in place while a held sign-in waits at
    // the gate.
    auto signIn = [this, outcome, holdSignIn]() -> QCoro::Task<bool> {
      ++signIns_;
      // Suspends until the gate signals, which gives the test time to inspect the busy page before
      // it calls release.
      if (holdSignIn) co_await qCoro(&gate_, &Gate::opened);
      if (outcome == Outcome::fails) {
        // The snack bar texts expected below are worded for this error code; the raw message given
        // here does not appear in them.
        throw CloudError::auth(QStringLiteral("network-request-failed"), QStringLiteral("network down"));
      }
      co_return outcome == Outcome::signedIn;
    };
    // Not a coroutine itself: it notes the grade and name at once and hands on the task of the
    // shared sign-in, so the arguments are known even while that task is held.
    hooks.studentGoogleSignIn = [this, signIn](const QString &name, const GradeOption &grade) -> QCoro::Task<bool> {
      googleStudent_ = qMakePair(grade.gradeId, name);
      return signIn();
    };
    hooks.teacherGoogleSignIn = signIn;
    hooks.showStudentLoginSheet = [this, outcome](QWidget *, QString name) -> QCoro::Task<bool> {
      // The grade is stored before the sheet opens.
      gradeWhenSheetOpened_ = Preferences::getString(QStringLiteral("user_preferred_grade_id"), QString());
      nameGivenToSheet_ = name;
      co_return outcome == Outcome::signedIn;
    };
    OnboardingRoleSelectionPage::setAccountHooks(hooks);
  }

  // May be called several times in a test. Each call points page_ at the new page, while the
  // counters and recorded calls carry over unless the test resets them.
  OnboardingRoleSelectionPage *openPage() {
    QWidget *win = window(1000, 800);
    page_ = new OnboardingRoleSelectionPage([this] { ++completions_; }, win);
    win->layout()->addWidget(page_);
    show();
    return page_;
  }

  // Matches type as well as name, so anything other than a QPushButton needs its type spelled out;
  // a mismatch gives null, which click reports as a failure.
  template <typename T = QPushButton>
  T *find(const char *name) const {
    return page_->findChild<T *>(QLatin1String(name));
  }
  // A failed ASSERT here leaves only this helper, and the calling test goes on. The enabled check
  // matters because a click on a disabled button would simply do nothing.
  void click(QWidget *widget) {
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(widget->isEnabled());
    QTest::mouseClick(widget, Qt::LeftButton);
  }
  // The temporary string lives until the end of the whole expression, so the pointer from c_str
  // stays valid throughout the lookup.
  void chooseRole(const char *role) { click(find<OnboardingRoleCard>((std::string("roleCard_") + role).c_str())); }
  // An id without a tile clicks nothing and reports nothing. The loop runs on after the click, so
  // the tiles must survive a choice.
  void pickGrade(const char *id) {
    for (GradeOptionTile *tile : page_->findChildren<GradeOptionTile *>()) {
      if (tile->option().gradeId == QLatin1String(id)) click(tile);
    }
  }
  QStringList markedGrades() const {
    QStringList ids;
    for (GradeOptionTile *tile : page_->findChildren<GradeOptionTile *>()) {
      if (tile->isMarked()) ids << tile->option().gradeId;
    }
    return ids;
  }
  // Waits for the exact count, so a test that opens two pages without a reset asks for 1 and then
  // 2.
  bool completes(int count = 1) {
    return eventually([&] { return completions_ == count; });
  }

  // Turns null when the page is destroyed, which one test does in the middle of a sign-in.
  QPointer<OnboardingRoleSelectionPage> page_;
  Gate gate_;
  int completions_ = 0;
  int signIns_ = 0;
  QList<QPair<QString, QString>> quickSaves_;
  QPair<QString, QString> googleStudent_;
  QString gradeWhenSheetOpened_;
  QString nameGivenToSheet_;
};

}  // namespace

TEST_F(OnboardingTest, StudentStepStartsOnThePreferredGradeElseThirdPreparatory) {
  installHooks(Outcome::cancelled);
  // The empty case has to come first: the second round sets a preferred grade, and the fallback to
  // m3 shows only while none is set.
  for (const char *preferred : {"", "p5"}) {
    if (*preferred) GradePreferenceService::currentGradeNotifier().set(grade(preferred));
    openPage();
    EXPECT_EQ(page_->step(), OnboardingRoleSelectionPage::roleChoice);
    EXPECT_TRUE(find("onboardingSkip")->isVisible());
    EXPECT_FALSE(find<QToolButton>("onboardingBack")->isVisible());
    chooseRole("student");
    EXPECT_EQ(page_->step(), OnboardingRoleSelectionPage::studentGrade);
    const GradeOption &expected = grade(*preferred ? preferred : "m3");
    EXPECT_EQ(markedGrades(), QStringList{expected.gradeId});
    EXPECT_TRUE(find("studentGoogleButton")->text().endsWith(expected.shortLabel)) << preferred;
    EXPECT_EQ(find("studentQuickButton")->text(), QStringLiteral(u"البدء فوراً (") + expected.shortLabel + ")");
    // The field holds the account's name untrimmed.
    EXPECT_EQ(find<QLineEdit>("studentNameField")->text(), QStringLiteral(u"  ليلى حسن "));
    EXPECT_TRUE(find<QToolButton>("onboardingBack")->isVisible());
    EXPECT_FALSE(find("onboardingSkip")->isVisible());
  }
  EXPECT_EQ(find("studentQuickButton")->text(), QStringLiteral(u"البدء فوراً (5 ابتدائي)"));
}

// The first-run screen from the keyboard alone: Tab reaches the skip button and then the two
// role cards in reading order, each ringed while the keyboard is on it, and Enter chooses a role;
// in the grade step Tab reaches the grades, and Space picks one.
TEST_F(OnboardingTest, TheKeyboardAloneChoosesTheRoleAndTheGrade) {
  installHooks(Outcome::cancelled);
  openPage();
  // Presses Tab at most twelve times until the focused widget satisfies the test, and returns the
  // names passed on the way. With nothing focused yet, the key goes to the active window.
  const auto walkTo = [](auto isTarget) {
    QStringList met;
    for (int i = 0; i < 12 && !isTarget(QApplication::focusWidget()); ++i) {
      if (QApplication::focusWidget()) met << QApplication::focusWidget()->objectName();
      QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow(),
                      Qt::Key_Tab);
    }
    return met;
  };
  // Keyboard focus needs an active window, and the walk starts from there.
  page_->window()->activateWindow();
  const QStringList before = walkTo([](QWidget *w) { return qobject_cast<OnboardingRoleCard *>(w) != nullptr; });
  EXPECT_TRUE(before.contains(QStringLiteral("onboardingSkip"))) << before.join(u' ').toStdString();
  auto *first = qobject_cast<OnboardingRoleCard *>(QApplication::focusWidget());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->role(), UserRole::student) << "the student's card comes first in reading order";
  ASSERT_NE(focus_ring::shown(), nullptr);
  EXPECT_TRUE(focus_ring::shown()->geometry().contains(first->geometry()));
  QTest::keyClick(first, Qt::Key_Tab);
  auto *second = qobject_cast<OnboardingRoleCard *>(QApplication::focusWidget());
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->role(), UserRole::teacher);
  // Steps back from the teacher's card to the student's, so that Enter chooses the student path.
  QTest::keyClick(second, Qt::Key_Backtab);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  ASSERT_TRUE(eventually([&] { return page_->step() == OnboardingRoleSelectionPage::studentGrade; }));

  // Looks for an unmarked tile because the step opens with one grade already marked; pressing
  // Space on that one would prove nothing.
  walkTo(
      [](QWidget *w) { return qobject_cast<GradeOptionTile *>(w) && !qobject_cast<GradeOptionTile *>(w)->isMarked(); });
  auto *tile = qobject_cast<GradeOptionTile *>(QApplication::focusWidget());
  ASSERT_NE(tile, nullptr) << "a grade tile is reached by Tab";
  QTest::keyClick(tile, Qt::Key_Space);
  EXPECT_TRUE(eventually([&] { return markedGrades() == QStringList{tile->option().gradeId}; }));
}

// A card's tag reads on its tint over the card's own tint, the card hovered, in both modes.
TEST_F(OnboardingTest, TheRoleCardsTagsReadOnTheHoveredCard) {
  installHooks(Outcome::cancelled);
  openPage();
  for (const bool dark : {false, true}) {
    AppTheme::apply(*qApp, dark);
    settleUi();
    // Fetched again in each round, after the theme switch has settled, in case the switch rebuilt
    // the cards.
    const QList<OnboardingRoleCard *> cards = page_->findChildren<OnboardingRoleCard *>();
    ASSERT_EQ(cards.size(), 2);
    for (OnboardingRoleCard *card : cards) {
      // Sets the hover state by hand, so the card paints as hovered without a real pointer over
      // it.
      card->setAttribute(Qt::WA_UnderMouse, true);
      auto *tag = card->findChild<StatusChip *>(QStringLiteral("roleCardTag"));
      ASSERT_NE(tag, nullptr);
      const QImage shown = card->grab().toImage();
      // Samples one pixel below the tag's top edge at half its width, where the tag's fill lies
      // above its text. The colour read is the final blend of the tag's tint over the card's.
      const QColor ground = shown.pixelColor(tag->mapTo(card, QPoint(tag->width() / 2, 1)));
      EXPECT_GE(contrastRatio(tag->textColor(), ground), kTextContrast)
          << (dark ? "dark " : "light ") << tag->textColor().name().toStdString() << " on "
          << ground.name().toStdString();
    }
  }
  // The theme belongs to the whole application, so light is put back after the dark round.
  AppTheme::apply(*qApp, false);
}

TEST_F(OnboardingTest, SkipAndQuickStartSaveALocalProfileWithTheTrimmedName) {
  installHooks(Outcome::cancelled);
  openPage();
  click(find("onboardingSkip"));
  ASSERT_TRUE(completes(1));

  openPage();
  chooseRole("student");
  pickGrade("p4");
  find<QLineEdit>("studentNameField")->setText(QStringLiteral("   "));
  click(find("studentQuickButton"));
  ASSERT_TRUE(completes(2));
  // Skipping saves the default grade m3 with the account's name trimmed. Quick start saves the
  // picked p4, and a name of three spaces is trimmed to an empty one instead of falling back to
  // the account's name.
  EXPECT_EQ(quickSaves_, (QList<QPair<QString, QString>>{{"m3", QStringLiteral(u"ليلى حسن")}, {"p4", ""}}));
}

TEST_F(OnboardingTest, QuickStartWithoutAnAccountServiceStoresRoleAndGrade) {
  // No hooks are installed here, so the page has to handle quick start by itself.
  openPage();
  chooseRole("student");
  // Paths that need an account service are not offered without one.
  EXPECT_FALSE(find("studentGoogleButton")->isEnabled());
  EXPECT_FALSE(find("studentEmailButton")->isEnabled());
  pickGrade("s1");
  click(find("studentQuickButton"));
  ASSERT_TRUE(completes());
  EXPECT_TRUE(UserRoleService::onboardingCompletedNotifier().value());
  EXPECT_TRUE(UserRoleService::isStudent());
  EXPECT_EQ(GradePreferenceService::currentGradeNotifier().value()->gradeId, QStringLiteral("s1"));
  // The chosen grade also becomes the one selected for notifications.
  EXPECT_EQ(Preferences::getStringList(QStringLiteral("notifications_selected_grades")), QStringList{"s1"});
}

TEST_F(OnboardingTest, StudentGoogleSignInOutcomes) {
  struct Case {
    Outcome outcome;
    int completions;
    QString snack;  // empty: none shown
  };
  const Case cases[] = {
      {Outcome::signedIn, 1, {}},
      {Outcome::cancelled, 0, {}},
      {Outcome::fails, 0,
       QStringLiteral(u"تعذر تسجيل الدخول بحساب Google حالياً: تعذر الاتصال بالشبكة. يرجى التأكد من اتصال الإنترنت.")},
  };
  for (const Case &c : cases) {
    // Without this, lastShown could still return the message of the round before.
    SnackBar::resetForTesting();
    completions_ = 0;
    // The sign-in is held, so the busy checks run before any outcome is known.
    installHooks(c.outcome, true);
    openPage();
    chooseRole("student");
    pickGrade("m2");
    find<QLineEdit>("studentNameField")->setText(QStringLiteral(" Omar "));
    click(find("studentGoogleButton"));
    // While the sign-in runs, nothing else can be started and the step cannot change.
    EXPECT_TRUE(page_->isBusy());
    EXPECT_EQ(find("studentGoogleButton")->text(), QStringLiteral(u"جارٍ تسجيل الدخول..."));
    for (const char *name : {"studentGoogleButton", "studentEmailButton", "studentQuickButton"}) {
      EXPECT_FALSE(find(name)->isEnabled()) << name;
    }
    EXPECT_FALSE(find<QToolButton>("onboardingBack")->isEnabled());
    gate_.release();
    // Every outcome ends with the page no longer busy, so this wait suits success, cancelling and
    // failure alike.
    ASSERT_TRUE(eventually([&] { return !page_->isBusy(); }));
    EXPECT_EQ(googleStudent_, qMakePair(QStringLiteral("m2"), QStringLiteral("Omar")));
    EXPECT_EQ(completions_, c.completions);
    // Success does not change the step either: the page only calls its opener, whose count is
    // checked above.
    EXPECT_EQ(page_->step(), OnboardingRoleSelectionPage::studentGrade);
    EXPECT_TRUE(find("studentGoogleButton")->isEnabled());
    EXPECT_TRUE(find("studentGoogleButton")->text().endsWith(QStringLiteral(u"2 إعدادي")));
    const auto shown = SnackBar::lastShown();
    EXPECT_EQ(shown ? shown->text : QString(), c.snack);
    if (shown) {
      EXPECT_EQ(shown->durationMs, 4000);
    }
  }
}

TEST_F(OnboardingTest, TeacherEndsInTeacherModeWhateverTheSignInDoes) {
  struct Case {
    const char *button;
    Outcome outcome;
    bool notificationKeys;  // the sign-in-later path writes them
    QString snack;
  };
  // Only a successful sign-in leaves the notification keys unwritten. Cancelling and failing both
  // carry on as if the later button had been pressed, and failing adds a message.
  const Case cases[] = {
      {"teacherGoogleButton", Outcome::signedIn, false, {}},
      {"teacherGoogleButton", Outcome::cancelled, true, {}},
      {"teacherGoogleButton", Outcome::fails, true,
       QStringLiteral(u"تعذر تسجيل الدخول بحساب Google: تعذر الاتصال بالشبكة. يرجى التأكد من اتصال الإنترنت.")},
      {"teacherLaterButton", Outcome::signedIn, true, {}},
  };
  for (const Case &c : cases) {
    // Keys written in an earlier round would otherwise still be there when a later one expects
    // them to be absent.
    Preferences::clear();
    UserRoleService::resetForTesting();
    SnackBar::resetForTesting();
    completions_ = 0;
    signIns_ = 0;
    installHooks(c.outcome);
    openPage();
    chooseRole("teacher");
    EXPECT_EQ(page_->step(), OnboardingRoleSelectionPage::teacherWelcome);
    click(find(c.button));
    ASSERT_TRUE(completes()) << c.button;
    // In the last row the hook would succeed if asked, so a zero here shows that the later button
    // does not call it.
    EXPECT_EQ(signIns_, QLatin1String(c.button) == QLatin1String("teacherGoogleButton") ? 1 : 0);
    EXPECT_TRUE(UserRoleService::isTeacher());
    EXPECT_EQ(Preferences::getString(QStringLiteral("user_app_role")), QStringLiteral("teacher"));
    EXPECT_EQ(Preferences::getBool(QStringLiteral("has_completed_onboarding")), true);
    // Nullopt means that the key is absent, which is different from a stored false.
    EXPECT_EQ(Preferences::getBool(QStringLiteral("notifications_enabled")),
              c.notificationKeys ? std::optional(true) : std::nullopt);
    EXPECT_EQ(Preferences::getBool(QStringLiteral("notifications_all_grades")),
              c.notificationKeys ? std::optional(true) : std::nullopt);
    const auto shown = SnackBar::lastShown();
    EXPECT_EQ(shown ? shown->text : QString(), c.snack);
  }
}

TEST_F(OnboardingTest, EmailSheetGetsTheGradeStoredFirst) {
  for (Outcome outcome : {Outcome::cancelled, Outcome::signedIn}) {
    completions_ = 0;
    installHooks(outcome);
    openPage();
    chooseRole("student");
    pickGrade("kg");
    click(find("studentEmailButton"));
    // An empty string means the sheet has not opened yet, so this waits for the hook to run.
    ASSERT_TRUE(eventually([&] { return !gradeWhenSheetOpened_.isEmpty(); }));
    EXPECT_EQ(gradeWhenSheetOpened_, QStringLiteral("kg"));
    // A cancelled sheet brings no completion to wait for, so pending work is run out before the
    // count is read.
    settleUi();
    EXPECT_EQ(completions_, outcome == Outcome::signedIn ? 1 : 0);
    EXPECT_FALSE(UserRoleService::onboardingCompletedNotifier().value()) << "the sheet decides the account";
    // Otherwise the next round's wait would pass at once on the old grade.
    gradeWhenSheetOpened_.clear();
  }
}

TEST_F(OnboardingTest, TheEmailSheetTakesTheTypedNameAndTheTeacherHasTwoWaysIn) {
  installHooks(Outcome::cancelled);
  openPage();
  chooseRole("student");
  find<QLineEdit>("studentNameField")->setText(QStringLiteral(u" سارة علي "));
  click(find("studentEmailButton"));
  ASSERT_TRUE(eventually([&] { return !gradeWhenSheetOpened_.isEmpty(); }));
  EXPECT_EQ(nameGivenToSheet_, QStringLiteral(u"سارة علي"));

  click(find<QToolButton>("onboardingBack"));
  chooseRole("teacher");
  QStringList ways;
  // Collects the visible buttons that share a parent with the Google button, so an extra way in
  // would show up as a longer list.
  for (QPushButton *button : find("teacherGoogleButton")->parentWidget()->findChildren<QPushButton *>())
    if (button->isVisibleTo(page_)) ways << button->objectName();
  EXPECT_EQ(ways, (QStringList{"teacherGoogleButton", "teacherLaterButton"}));
}

// An installation without Google sign-in says so once, calls no sign-in and offers no retry:
// the student stays on the screen with the other ways in, the teacher goes on as after a failed
// sign-in, to sign in later.
TEST_F(OnboardingTest, GoogleThatIsNotSetUpSaysSoAndTriesNothing) {
  // Overrides the true that SetUp put in place; TearDown removes either value.
  google_sign_in::setAvailableForTesting(false);
  for (const char *role : {"student", "teacher"}) {
    SnackBar::resetForTesting();
    Preferences::clear();
    UserRoleService::resetForTesting();
    completions_ = 0;
    signIns_ = 0;
    // The hook is set to succeed, so a call to it would show both in the counter and in the
    // student's completion count.
    installHooks(Outcome::signedIn);
    openPage();
    chooseRole(role);
    const bool teacher = QLatin1String(role) == QLatin1String("teacher");
    click(find(teacher ? "teacherGoogleButton" : "studentGoogleButton"));
    settleUi();
    EXPECT_EQ(signIns_, 0) << role;
    EXPECT_EQ(completions_, teacher ? 1 : 0) << role;
    EXPECT_EQ(UserRoleService::isTeacher(), teacher) << role;
    // The teacher goes down the sign-in-later path, which writes this key; for the student it
    // stays absent.
    EXPECT_EQ(Preferences::getBool(QStringLiteral("notifications_enabled")),
              teacher ? std::optional(true) : std::nullopt)
        << role;
    EXPECT_FALSE(page_->isBusy());
    const auto shown = SnackBar::lastShown();
    ASSERT_TRUE(shown) << role;
    EXPECT_EQ(shown->text, google_sign_in::notSetUpMessage());
    // An empty label means the message carries no button, and so no retry.
    EXPECT_TRUE(shown->actionLabel.isEmpty());
  }
}

TEST_F(OnboardingTest, NameAndGradeSurviveAReturnToTheRoleChoice) {
  installHooks(Outcome::cancelled);
  openPage();
  chooseRole("student");
  pickGrade("p2");
  find<QLineEdit>("studentNameField")->setText(QStringLiteral("Nour"));
  click(find<QToolButton>("onboardingBack"));
  EXPECT_EQ(page_->step(), OnboardingRoleSelectionPage::roleChoice);
  // The detour through the teacher step checks that the student's choices survive another role as
  // well, not just a single step back.
  chooseRole("teacher");
  click(find<QToolButton>("onboardingBack"));
  chooseRole("student");
  EXPECT_EQ(markedGrades(), QStringList{"p2"});
  EXPECT_EQ(find<QLineEdit>("studentNameField")->text(), QStringLiteral("Nour"));
}

TEST_F(OnboardingTest, AThemeSwitchKeepsStepNameAndGrade) {
  installHooks(Outcome::cancelled);
  openPage();
  chooseRole("student");
  pickGrade("s2");
  find<QLineEdit>("studentNameField")->setText(QStringLiteral("Nour"));
  AppTheme::apply(*qApp, true);
  // Lets the redraw finish, so the checks see the page as it stands in the new theme.
  settleUi();
  EXPECT_EQ(page_->step(), OnboardingRoleSelectionPage::studentGrade);
  EXPECT_EQ(markedGrades(), QStringList{"s2"});
  EXPECT_EQ(find<QLineEdit>("studentNameField")->text(), QStringLiteral("Nour"));
  EXPECT_TRUE(find("studentGoogleButton")->isEnabled());
}

TEST_F(OnboardingTest, AScreenClosedDuringTheSignInStopsQuietly) {
  // Student: nothing more happens. Teacher: the cancelled sign-in still lets the teacher in,
  // but the closed screen does not call its opener.
  for (const char *role : {"student", "teacher"}) {
    Preferences::clear();
    UserRoleService::resetForTesting();
    completions_ = 0;
    installHooks(Outcome::cancelled, true);
    openPage();
    chooseRole(role);
    click(find(QLatin1String(role) == QLatin1String("student") ? "studentGoogleButton" : "teacherGoogleButton"));
    // Destroys the page while its sign-in is suspended at the gate. What runs after the release
    // must cope with a page that is gone, and page_ itself is now null.
    delete page_.data();
    gate_.release();
    settleUi();  // the released sign-in ends, and whatever it queued has run
    EXPECT_EQ(completions_, 0) << role;
    // For the teacher, onboarding is recorded as completed although the opener was not called; for
    // the student nothing is recorded.
    EXPECT_EQ(UserRoleService::onboardingCompletedNotifier().value(), QLatin1String(role) == QLatin1String("teacher"))
        << role;
  }
}
