// The student sign-in sheet as a user drives it: its forms, its checks and the Arabic
// sentence for each way a sign-in fails, against the embedded cloud.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "platform/cloud/google_sign_in.h"
#include "platform/cloud/cloud_app.h"
#include "platform/ui/choice_chips.h"
#include "services/grade_preference_service.h"
#include "students/student_auth_service.h"
#include "student_screens/student_login_sheet.h"
#include "support/cloud_outcome.h"
#include "support/test_root.h"

namespace {
class StudentLoginSheetTest : public PlatformTest {
 protected:
  void SetUp() override {
    StudentAuthService::resetForTesting();
    GradePreferenceService::resetForTesting();
  }
  void TearDown() override {
    if (Cloud::auth().currentUser()) await(Cloud::auth().signOut());
  }
  std::unique_ptr<StudentLoginSheet> makeSheet() {
    successes_ = 0;
    return std::make_unique<StudentLoginSheet>([this] { ++successes_; });
  }
  template <typename W>
  static W *child(QWidget *sheet, const char *name) {
    W *w = sheet->findChild<W *>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  static void type(QWidget *sheet, const char *field, const QString &text) {
    child<QLineEdit>(sheet, field)->setText(text);
  }
  static void click(QWidget *sheet, const char *button) {
    QTest::mouseClick(child<QPushButton>(sheet, button), Qt::LeftButton);
  }
  // Waits until the action that was started has ended.
  static void settle(StudentLoginSheet &sheet) { QTRY_VERIFY_WITH_TIMEOUT(!sheet.isBusy(), 20000); }
  int successes_ = 0;
};

TEST_F(StudentLoginSheetTest, StartsOnThirdPreparatoryAndChecksBeforeItWorks) {
  auto sheet = makeSheet();
  sheet->show();
  EXPECT_EQ(sheet->selectedGrade().gradeId, "m3");
  EXPECT_TRUE(child<QPushButton>(sheet.get(), "googleButton")->text().endsWith(sheet->selectedGrade().shortLabel));
  click(sheet.get(), "quickButton");
  EXPECT_EQ(sheet->errorText(), QStringLiteral(u"يرجى كتابة اسم الطالب أولاً."));
  // A name longer than a profile takes is refused with the counts, and kept as typed.
  const QString longName(kStudentNameMaxChars + 1, QChar(0x0645));
  type(sheet.get(), "nameField", longName);
  click(sheet.get(), "quickButton");
  EXPECT_FALSE(sheet->isBusy());
  EXPECT_EQ(sheet->errorText(), StudentProfile::nameRefusal(longName));
  EXPECT_TRUE(sheet->errorText().startsWith(QStringLiteral(u"اسم الطالب")));
  EXPECT_EQ(child<QLineEdit>(sheet.get(), "nameField")->text(), longName);
  EXPECT_EQ(successes_, 0);
  // A parent's number with a letter in it is refused with the letter named, never guessed at.
  type(sheet.get(), "nameField", QStringLiteral(u"ليلى"));
  type(sheet.get(), "parentPhoneField", QStringLiteral("010l2345678"));
  click(sheet.get(), "quickButton");
  EXPECT_FALSE(sheet->isBusy());
  EXPECT_TRUE(sheet->errorText().startsWith(QStringLiteral(u"رقم ولي الأمر يحوي حرفاً لا يكون في رقم هاتف: «l».")))
      << sheet->errorText().toStdString();
  EXPECT_EQ(successes_, 0);
  type(sheet.get(), "parentPhoneField", QString());
  type(sheet.get(), "nameField", QString());

  click(sheet.get(), "emailEntryButton");
  ASSERT_TRUE(sheet->isEmailMode());
  const struct {
    const char *email, *password;
  } invalid[] = {{"no-at-sign.eg", "secret1"}, {"a@b.eg", "12345"}};
  for (const auto &c : invalid) {
    type(sheet.get(), "emailField", QString::fromUtf8(c.email));
    type(sheet.get(), "passwordField", QString::fromUtf8(c.password));
    click(sheet.get(), "emailButton");
    EXPECT_FALSE(sheet->isBusy());
    EXPECT_EQ(sheet->errorText(), QStringLiteral(u"يرجى إدخال بريد إلكتروني صحيح وكلمة مرور من 6 أحرف على الأقل."))
        << c.email;
  }
  // Exactly six characters pass the check and create the account.
  type(sheet.get(), "nameField", QStringLiteral(u"ليلى"));
  type(sheet.get(), "emailField", QStringLiteral("laila@mail.eg"));
  type(sheet.get(), "passwordField", QStringLiteral("123456"));
  click(sheet.get(), "emailButton");
  // On this computer's own store the new account is offered the code from the outbox; leaving
  // that for later still signs the student in.
  QDialog *verification = nullptr;
  QTRY_VERIFY_WITH_TIMEOUT(
      verification =
          [] {
            for (QWidget *w : QApplication::topLevelWidgets())
              if (w->objectName() == QStringLiteral("emailVerificationDialog") && w->isVisible())
                return qobject_cast<QDialog *>(w);
            return static_cast<QDialog *>(nullptr);
          }(),
      20000);
  verification->reject();
  QTRY_COMPARE_WITH_TIMEOUT(successes_, 1, 20000);
  EXPECT_TRUE(StudentAuthService::isCloudLoggedIn());
}

TEST_F(StudentLoginSheetTest, EmailFailuresReadInArabic) {
  await(Cloud::auth().createUserWithEmailAndPassword(QStringLiteral("taken@mail.eg"), QStringLiteral("secret1")));
  await(Cloud::auth().signOut());
  const struct {
    bool newAccount;
    const char *email, *password;
    QString message;
  } cases[] = {
      {true, "taken@mail.eg", "secret1",
       QStringLiteral(u"هذا البريد مسجّل بالفعل — اختر «لدي حساب بالفعل» لتسجيل الدخول.")},
      {false, "taken@mail.eg", "wrong-one", QStringLiteral(u"البريد الإلكتروني أو كلمة المرور غير صحيحة.")},
      {false, "nobody@mail.eg", "secret1", QStringLiteral(u"لا يوجد حساب بهذا البريد — اختر «حساب جديد».")},
  };
  for (const auto &c : cases) {
    auto sheet = makeSheet();
    click(sheet.get(), "emailEntryButton");
    if (!c.newAccount) QTest::mouseClick(child<ChoiceChips>(sheet.get(), "accountChips")->chip(1), Qt::LeftButton);
    type(sheet.get(), "emailField", QString::fromUtf8(c.email));
    type(sheet.get(), "passwordField", QString::fromUtf8(c.password));
    click(sheet.get(), "emailButton");
    settle(*sheet);
    EXPECT_EQ(sheet->errorText(), c.message) << c.email;
    EXPECT_EQ(successes_, 0);
    EXPECT_TRUE(child<QPushButton>(sheet.get(), "emailButton")->isEnabled());
  }
}

TEST_F(StudentLoginSheetTest, GoogleWithoutABrowserPageSaysSoAndASignedInAccountOnlySaves) {
  auto sheet = makeSheet();
  click(sheet.get(), "googleButton");
  settle(*sheet);
  // Not set up on this installation: said once, with nothing to try again.
  EXPECT_EQ(sheet->errorText(), google_sign_in::notSetUpMessage());

  GradeOption s3 = allGradeOptions().front();
  const auto account = runTask(StudentAuthService::signInWithEmail(
      QStringLiteral("Omar"), QStringLiteral("omar@mail.eg"), {}, s3, true, {}, QStringLiteral("secret1")));
  ASSERT_TRUE(account);
  auto edit = makeSheet();
  edit->show();
  EXPECT_TRUE(child<QPushButton>(edit.get(), "saveButton")->isVisible());
  for (const char *hidden : {"googleButton", "emailEntryButton", "quickButton", "emailButton"}) {
    EXPECT_FALSE(child<QPushButton>(edit.get(), hidden)->isVisible()) << hidden;
  }
  EXPECT_EQ(child<QLineEdit>(edit.get(), "nameField")->text(), "Omar");
  child<QComboBox>(edit.get(), "gradeChoice")->setCurrentIndex(1);
  type(edit.get(), "nameField", QStringLiteral("Omar Ali"));
  click(edit.get(), "saveButton");
  QTRY_COMPARE_WITH_TIMEOUT(successes_, 1, 20000);
  const auto &now = StudentAuthService::currentStudentNotifier().value();
  EXPECT_EQ(now->uid, account->uid);
  EXPECT_EQ(now->email, "omar@mail.eg");
  EXPECT_EQ(now->gradeId, allGradeOptions().at(1).gradeId);
}
}  // namespace
