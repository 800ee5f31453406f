#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <deque>

#include "platform/cloud/cloud_app.h"
#include "platform/cloud/cloud_error.h"
#include "platform/cloud/google_sign_in.h"
#include "platform/core/clock.h"
#include "platform/core/folders.h"
#include "services_ui/email_verification_dialog.h"
#include "support/coro.h"
#include "support/test_root.h"
#include "support/waits.h"
#include "teacher_accounts/teacher_auth_error_text.h"
#include "teacher_accounts_ui/teacher_login_sheet.h"

namespace {

// Answers each call with the next scripted outcome: a profile, none, or a thrown error text.
class ScriptedActions : public TeacherSignInActions {
 public:
  struct Outcome {
    bool profile = false;
    QString error;
  };
  std::deque<Outcome> outcomes;
  struct EmailCall {
    QString email, password;
    bool signUp;
    std::optional<QString> name;
  };
  QList<EmailCall> emailCalls;
  int googleCalls = 0;

  QCoro::Task<std::optional<TeacherProfile>> signInWithEmail(QString email, QString password, bool signUp,
                                                             std::optional<QString> name) override {
    emailCalls.append({email, password, signUp, name});
    return next();
  }
  QCoro::Task<std::optional<TeacherProfile>> signInWithGoogle() override {
    ++googleCalls;
    return next();
  }

 private:
  QCoro::Task<std::optional<TeacherProfile>> next() {
    const Outcome outcome = outcomes.empty() ? Outcome{} : outcomes.front();
    if (!outcomes.empty()) outcomes.pop_front();
    return answer(outcome);
  }
  static QCoro::Task<std::optional<TeacherProfile>> answer(Outcome outcome) {
    if (!outcome.error.isEmpty()) throw CloudError::auth(outcome.error, QStringLiteral("refused"));
    if (!outcome.profile) co_return std::nullopt;
    co_return TeacherProfile::fromCacheMap(QStringLiteral("u1"), Json{{"displayName", "T"}});
  }
};

TEST(FriendlyAuthError, FirstMatchingRowWins) {
  struct Case {
    QString error;
    QString message;
  };
  const QList<Case> cases = {
      {QStringLiteral("[auth/CONFIGURATION_NOT_FOUND]"),
       QStringLiteral(
           u"خدمة المصادقة (Authentication) غير مفعلة بعد في مشروع Firebase Console. يرجى تفعيلها من لوحة تحكم Firebase.")},
      {QStringLiteral("[auth/operation-not-allowed] Google credentials cannot be checked here"),
       QStringLiteral(u"طريقة تسجيل الدخول هذه غير مفعلة في لوحة تحكم Firebase Console (Sign-in method).")},
      {QStringLiteral("[auth/user-not-found] wrong-password"),
       QStringLiteral(u"لا يوجد حساب مسجل بهذا البريد. اضغط على «إنشاء حساب الآن».")},
      {QStringLiteral("[auth/invalid-credential]"),
       QStringLiteral(u"بيانات تسجيل الدخول غير صحيحة، يرجى التأكد من البريد وكلمة المرور.")},
      {QStringLiteral("email-already-in-use"),
       QStringLiteral(u"هذا البريد مسجل به حساب بالفعل. قم بتسجيل الدخول بدلاً من إنشاء حساب.")},
      {QStringLiteral("weak-password"), QStringLiteral(u"كلمة المرور ضعيفة جداً، يرجى كتابة 6 أحرف على الأقل.")},
      {QStringLiteral("network-request-failed"),
       QStringLiteral(u"تعذر الاتصال بالشبكة. يرجى التأكد من اتصال الإنترنت.")},
      {QStringLiteral("PlatformException(code 10: developer error)"),
       QStringLiteral(u"لتفعيل الدخول بحساب Google، يجب إضافة بصمة SHA-1 في Firebase Console.")},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(friendlyAuthError(std::make_exception_ptr(std::runtime_error(c.error.toStdString()))), c.message)
        << c.error.toStdString();
  }
}

// A code no row names is not shown raw: the reason is English and belongs in the log.
TEST(FriendlyAuthError, OtherFailuresGetTheirArabicSentence) {
  const QString prefix = QStringLiteral(u"تعذر تسجيل الدخول: ");
  EXPECT_EQ(friendlyAuthError(
                std::make_exception_ptr(CloudError::auth(QStringLiteral("invalid-email"), QStringLiteral("Bad")))),
            prefix + QStringLiteral(u"صيغة البريد الإلكتروني غير صحيحة."));
  EXPECT_EQ(friendlyAuthError(std::make_exception_ptr(CloudError::auth(
                QStringLiteral("unavailable"), QStringLiteral("The local store failed: disk I/O error")))),
            prefix + QStringLiteral(u"تعذر حفظ البيانات أو قراءتها من مخزن التطبيق على هذا الجهاز."));
  EXPECT_EQ(friendlyAuthError(std::make_exception_ptr(std::runtime_error("something odd"))),
            prefix + QStringLiteral(u"حدث خطأ غير متوقع؛ أعد المحاولة."));
}

class TeacherLoginSheetTest : public PlatformTest {
 protected:
  void SetUp() override {
    // As on the online cloud: Google is set up and the verification mail leaves the machine.
    google_sign_in::setAvailableForTesting(true);
    email_verification::setPastedByHandForTesting(false);
    actions_ = std::make_shared<ScriptedActions>();
    sheet_ = std::make_unique<TeacherLoginSheet>(actions_, [this] { ++successes_; });
    sheet_->show();
  }
  void TearDown() override {
    google_sign_in::setAvailableForTesting(std::nullopt);
    email_verification::setPastedByHandForTesting(std::nullopt);
  }

  template <typename W>
  W *child(const char *name) const {
    return sheet_->findChild<W *>(QString::fromLatin1(name));
  }
  void click(const char *name) const { QTest::mouseClick(child<QPushButton>(name), Qt::LeftButton); }
  bool visible(const char *name) const { return child<QWidget>(name)->isVisible(); }
  void type(const char *name, const QString &text) const { child<QLineEdit>(name)->setText(text); }
  QString error() const { return sheet_->errorText(); }

  std::shared_ptr<ScriptedActions> actions_;
  std::unique_ptr<TeacherLoginSheet> sheet_;
  int successes_ = 0;
};

TEST_F(TeacherLoginSheetTest, StartsOnTheTwoEntryButtons) {
  EXPECT_TRUE(visible("googleButton"));
  EXPECT_TRUE(visible("emailButton"));
  EXPECT_FALSE(visible("mainButton"));
  EXPECT_FALSE(visible("errorBox"));
  EXPECT_FALSE(visible("busyIndicator"));
  EXPECT_LE(sheet_->maximumWidth(), 480);
  EXPECT_EQ(sheet_->layoutDirection(), Qt::RightToLeft);
}

TEST_F(TeacherLoginSheetTest, FormRulesDecideWhetherTheServiceIsCalled) {
  struct Case {
    const char *name;
    bool signUp;
    QString fullName, email, password;
    bool passes;
  };
  const QList<Case> cases = {
      {"six spaces are a password", false, {}, QStringLiteral("a@"), QStringLiteral("      "), true},
      {"five characters are not", false, {}, QStringLiteral("a@b.c"), QStringLiteral("12345"), false},
      {"e-mail without @", false, {}, QStringLiteral("ab.c"), QStringLiteral("123456"), false},
      {"sign-up name of spaces", true, QStringLiteral("   "), QStringLiteral("a@b.c"), QStringLiteral("123456"), false},
      {"sign-up with a name", true, QStringLiteral("Mona"), QStringLiteral("a@b.c"), QStringLiteral("123456"), true},
  };
  click("emailButton");
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    actions_->emailCalls.clear();
    if ((child<QPushButton>("mainButton")->text() == QStringLiteral(u"إنشاء حساب معلم جديد")) != c.signUp)
      click("modeLink");
    type("nameField", c.fullName);
    type("emailField", c.email);
    type("passwordField", c.password);
    click("mainButton");
    ASSERT_EQ(actions_->emailCalls.size(), c.passes ? 1 : 0);
    if (c.passes) {
      EXPECT_EQ(actions_->emailCalls[0].password, c.password);
      EXPECT_EQ(actions_->emailCalls[0].signUp, c.signUp);
      EXPECT_EQ(actions_->emailCalls[0].name, c.signUp ? std::optional<QString>(c.fullName) : std::nullopt);
    }
    for (QDialog *d : sheet_->findChildren<QDialog *>()) d->reject();
  }
}

TEST_F(TeacherLoginSheetTest, FailureShowsTheSentenceAndKeepsTheTyping) {
  actions_->outcomes = {{false, QStringLiteral("wrong-password")}};
  click("emailButton");
  type("emailField", QStringLiteral("a@b.c"));
  type("passwordField", QStringLiteral("secret1"));
  QTest::keyClick(child<QLineEdit>("passwordField"), Qt::Key_Return);  // Enter in a field sends the form
  ASSERT_EQ(actions_->emailCalls.size(), 1);
  EXPECT_EQ(error(), QStringLiteral(u"بيانات تسجيل الدخول غير صحيحة، يرجى التأكد من البريد وكلمة المرور."));
  EXPECT_TRUE(visible("errorBox"));
  EXPECT_FALSE(sheet_->isBusy());
  EXPECT_EQ(successes_, 0);

  // Switching modes and views keeps the texts and the error until the next attempt.
  click("modeLink");
  click("backButton");
  click("emailButton");
  EXPECT_EQ(child<QLineEdit>("emailField")->text(), QStringLiteral("a@b.c"));
  EXPECT_EQ(child<QLineEdit>("passwordField")->text(), QStringLiteral("secret1"));
  EXPECT_FALSE(error().isEmpty());
}

// Fixing a field drops its own complaint at once; the last attempt's error stays while the
// teacher types, and goes when the next attempt starts.
TEST_F(TeacherLoginSheetTest, AFixedFieldDropsItsComplaintAndTheErrorWaitsForTheNextAttempt) {
  actions_->outcomes = {{false, QStringLiteral("wrong-password")}, {true, {}}};
  click("emailButton");
  type("emailField", QStringLiteral("a@b.c"));
  type("passwordField", QStringLiteral("123"));
  click("mainButton");
  EXPECT_TRUE(actions_->emailCalls.isEmpty());
  auto *complaint = child<QLabel>("passwordMessage");
  ASSERT_TRUE(complaint);
  EXPECT_FALSE(complaint->isHidden());
  QTest::keyClicks(child<QLineEdit>("passwordField"), QStringLiteral("456"));
  EXPECT_TRUE(complaint->isHidden());
  click("mainButton");
  EXPECT_TRUE(visible("errorBox"));
  QTest::keyClick(child<QLineEdit>("passwordField"), Qt::Key_Backspace);
  EXPECT_FALSE(error().isEmpty());
  EXPECT_TRUE(visible("errorBox"));
  QTest::keyClicks(child<QLineEdit>("passwordField"), QStringLiteral("6"));
  click("mainButton");
  EXPECT_TRUE(eventually([&] { return actions_->emailCalls.size() == 2; }));
  EXPECT_TRUE(error().isEmpty());
  EXPECT_FALSE(visible("errorBox"));
}

TEST_F(TeacherLoginSheetTest, GoogleThatIsNotSetUpSaysSoWithoutTrying) {
  google_sign_in::setAvailableForTesting(false);
  click("googleButton");
  EXPECT_EQ(error(), google_sign_in::notSetUpMessage());
  EXPECT_EQ(actions_->googleCalls, 0);
}

TEST_F(TeacherLoginSheetTest, SignInWithAProfileSucceedsAndWithNoneEndsSilently) {
  actions_->outcomes = {{false, {}}, {true, {}}};
  click("emailButton");
  type("emailField", QStringLiteral("a@b.c"));
  type("passwordField", QStringLiteral("123456"));
  click("mainButton");
  EXPECT_EQ(successes_, 0);
  EXPECT_TRUE(error().isEmpty());
  click("mainButton");
  EXPECT_EQ(successes_, 1);
}

TEST_F(TeacherLoginSheetTest, GoogleOutcomes) {
  actions_->outcomes = {{false, {}}, {false, QStringLiteral("operation-not-allowed")}, {true, {}}};
  click("googleButton");
  EXPECT_EQ(error(), QStringLiteral(u"تم إلغاء تسجيل الدخول بحساب Google أو لم يتم اختيار حساب."));
  click("googleButton");
  EXPECT_EQ(error(),
            QStringLiteral(u"طريقة تسجيل الدخول هذه غير مفعلة في لوحة تحكم Firebase Console (Sign-in method)."));
  click("googleButton");
  EXPECT_TRUE(error().isEmpty());
  EXPECT_EQ(successes_, 1);
  EXPECT_EQ(actions_->googleCalls, 3);
}

TEST_F(TeacherLoginSheetTest, SignUpSucceedsOnlyThroughTheConfirmationButton) {
  actions_->outcomes = {{true, {}}, {true, {}}};
  click("emailButton");
  click("modeLink");
  type("nameField", QStringLiteral("Mona"));
  type("emailField", QStringLiteral("m@b.c"));
  type("passwordField", QStringLiteral("123456"));

  const auto confirmation = [] {
    for (QWidget *w : QApplication::topLevelWidgets()) {
      if (w->objectName() == QStringLiteral("signUpConfirmation") && w->isVisible()) return qobject_cast<QDialog *>(w);
    }
    return static_cast<QDialog *>(nullptr);
  };
  click("mainButton");
  QDialog *dialog = nullptr;
  ASSERT_TRUE(eventually([&] { return (dialog = confirmation()) != nullptr; }));
  bool mentionsEmail = false;
  for (QLabel *label : dialog->findChildren<QLabel *>())
    mentionsEmail |= label->text().contains(QStringLiteral("(m@b.c)."));
  EXPECT_TRUE(mentionsEmail);
  dialog->reject();
  settleUi();
  EXPECT_EQ(successes_, 0);
  EXPECT_TRUE(visible("mainButton"));

  click("mainButton");
  ASSERT_TRUE(eventually([&] { return (dialog = confirmation()) != nullptr; }));
  QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("okButton")), Qt::LeftButton);
  EXPECT_TRUE(eventually([&] { return successes_ == 1; }));
}

TEST(TeacherLoginSheetShow, ClosesWithTrueAfterASignInAndFalseWhenDismissed) {
  FreshRoot root;
  Clock::setTimeScaleForTesting(0.01);
  QWidget window;
  window.resize(900, 700);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  auto actions = std::make_shared<ScriptedActions>();
  actions->outcomes = {{true, {}}};
  google_sign_in::setAvailableForTesting(true);

  auto signedIn = TeacherLoginSheet::show(&window, actions);
  settleUi();
  auto *sheet = window.findChild<TeacherLoginSheet *>();
  ASSERT_TRUE(sheet);
  QTest::mouseClick(sheet->findChild<QPushButton *>(QStringLiteral("googleButton")), Qt::LeftButton);
  EXPECT_TRUE(runTask(std::move(signedIn)));

  settleUi();
  auto dismissed = TeacherLoginSheet::show(&window, actions);
  settleUi();
  QTest::keyClick(window.findChild<TeacherLoginSheet *>(), Qt::Key_Escape);
  EXPECT_FALSE(runTask(std::move(dismissed)));
  google_sign_in::setAvailableForTesting(std::nullopt);
}

// On this computer's store the code from the outbox (or the whole link) verifies the account
// in the app and says so; a wrong one is refused with its sentence, which goes once the text is
// changed.
TEST(EmailVerificationDialog, APastedCodeOrLinkVerifiesTheAccount) {
  FreshRoot root;
  QWidget window;
  window.resize(900, 700);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  runTask(Cloud::auth().createUserWithEmailAndPassword(QStringLiteral("mona@school.eg"), QStringLiteral("secret1")));
  runTask(Cloud::auth().sendEmailVerification());
  const QDir outbox(Folders::appData() + QStringLiteral("/cloud_outbox"));
  QFile mail(outbox.filePath(outbox.entryList(QDir::Files).value(0)));
  ASSERT_TRUE(mail.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(mail.readAll());
  EXPECT_TRUE(text.contains(QStringLiteral(u"تفعيل بريدك الإلكتروني")));
  const QString code = QRegularExpression(QStringLiteral(u"رمز التفعيل: (\\w+)")).match(text).captured(1);
  ASSERT_FALSE(code.isEmpty());

  auto verified = email_verification::askForCode(&window, QStringLiteral("mona@school.eg"));
  QDialog *dialog = nullptr;
  ASSERT_TRUE(eventually([&] {
    for (QWidget *w : QApplication::topLevelWidgets())
      if (w->objectName() == QStringLiteral("emailVerificationDialog") && w->isVisible())
        dialog = qobject_cast<QDialog *>(w);
    return dialog != nullptr;
  }));
  auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("verificationCode"));
  auto *error = dialog->findChild<QLabel *>(QStringLiteral("verificationError"));
  auto *verify = dialog->findChild<QPushButton *>(QStringLiteral("verifyButton"));
  field->setText(QStringLiteral("not-the-code"));
  verify->click();
  ASSERT_TRUE(eventually([&] { return !error->isHidden(); }));
  EXPECT_EQ(error->text(), QStringLiteral(u"رابط التفعيل غير صالح أو سبق استخدامه."));
  field->setText(QStringLiteral("  tarnavelo-verify:") + code + QStringLiteral(" "));
  EXPECT_TRUE(error->isHidden());
  verify->click();
  // It says it worked, and closes when the user goes on.
  QLabel *done = nullptr;
  ASSERT_TRUE(eventually([&] { return (done = dialog->findChild<QLabel *>(QStringLiteral("verificationDone"))); }));
  EXPECT_EQ(done->text(), QStringLiteral(u"✓ تم تفعيل بريدك الإلكتروني بنجاح، وأصبح حسابك موثّقاً."));
  EXPECT_TRUE(field->isHidden());
  EXPECT_EQ(verify->text(), QStringLiteral(u"متابعة"));
  verify->click();
  EXPECT_TRUE(runTask(std::move(verified)));
  EXPECT_TRUE(Cloud::auth().currentUser()->emailVerified);
}

// The e-mail form opens in place of the two buttons: the sheet grows to it, at the app's
// smallest window and at 1280 x 800 alike. No field is squeezed below its own height, nothing
// overlaps, and what the window cannot hold is reachable by scrolling.
TEST(TeacherLoginSheetLayout, TheEmailFormLaysOutFullyAtTheMinimumAndTheUsualWindow) {
  FreshRoot root;
  Clock::setTimeScaleForTesting(0.01);
  for (const QSize size : {QSize(920, 620), QSize(1280, 800)}) {
    QWidget window;
    window.resize(size);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto shown = TeacherLoginSheet::show(&window, std::make_shared<ScriptedActions>());
    auto *sheet = window.findChild<TeacherLoginSheet *>();
    ASSERT_TRUE(sheet);
    QTest::mouseClick(sheet->findChild<QPushButton *>(QStringLiteral("emailButton")), Qt::LeftButton);
    QTest::mouseClick(sheet->findChild<QPushButton *>(QStringLiteral("modeLink")),
                      Qt::LeftButton);  // sign-up: one more field
    QTest::mouseClick(sheet->findChild<QPushButton *>(QStringLiteral("mainButton")), Qt::LeftButton);  // field messages

    const QList<QWidget *> column = {sheet->findChild<QLineEdit *>(QStringLiteral("nameField")),
                                     sheet->findChild<QLineEdit *>(QStringLiteral("emailField")),
                                     sheet->findChild<QLineEdit *>(QStringLiteral("passwordField")),
                                     sheet->findChild<QPushButton *>(QStringLiteral("mainButton")),
                                     sheet->findChild<QPushButton *>(QStringLiteral("modeLink")),
                                     sheet->findChild<QPushButton *>(QStringLiteral("backButton"))};
    auto *panel = window.findChild<QWidget *>(QStringLiteral("bottomSheet"));
    ASSERT_TRUE(panel);
    const auto laidOut = [&] {
      if (panel->geometry().bottom() >= size.height()) return false;  // still sliding in
      int previousBottom = -1;
      for (QWidget *w : column) {
        const int top = w->mapTo(sheet, QPoint(0, 0)).y();
        if (!w->isVisible() || w->height() < w->sizeHint().height() || top < previousBottom) return false;
        previousBottom = top + w->height();
      }
      return true;
    };
    EXPECT_TRUE(eventually(laidOut)) << size.width();
    // The whole form is on screen, or the sheet scrolls to its end.
    auto *scroll = panel->findChild<QScrollArea *>();
    ASSERT_TRUE(scroll);
    const int formBottom = column.last()->mapTo(sheet, QPoint(0, column.last()->height())).y();
    EXPECT_LE(formBottom, scroll->viewport()->height() + scroll->verticalScrollBar()->maximum()) << size.width();
    QTest::keyClick(sheet, Qt::Key_Escape);
    EXPECT_FALSE(runTask(std::move(shown)));
  }
}

}  // namespace
