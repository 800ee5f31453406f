#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "platform/cloud/cloud_app.h"
#include "platform/core/platform_services.h"
#include "platform/ui/busy_ring.h"
#include "platform/ui/snack_bar.h"
#include "teacher_cloud_test.h"
#include "support/cloud_seed.h"
#include "support/coro.h"
#include "support/test_root.h"
#include "teacher_accounts_ui/claim_teacher_profile_dialog.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "teacher_accounts/teachers_service.h"

namespace {

class ClaimDialogTest : public TeacherCloudTest {
 protected:
  void SetUp() override {
    TeacherCloudTest::SetUp();
    SnackBar::resetForTesting();
  }
  void TearDown() override { TeacherAuthService::resetForTesting(); }
};

TEST_F(ClaimDialogTest, OffersTheDirectoryAndFilesTheTrimmedNoteOnce) {
  ClaimTeacherProfileDialog dialog;
  auto *names = dialog.findChild<QComboBox *>(QStringLiteral("claimName"));
  ASSERT_EQ(names->count(), TeachersService::knownTeachers().size());
  EXPECT_EQ(names->currentIndex(), -1);

  runTask(dialog.submitClaim());
  EXPECT_EQ(SnackBar::lastShown()->text, QStringLiteral(u"يرجى اختيار اسم المعلم من القائمة"));

  // Signed out: the service's sentence, and the dialog keeps its input.
  names->setCurrentIndex(2);
  dialog.findChild<QLineEdit *>(QStringLiteral("claimNote"))->setText(QStringLiteral("  رقم  010  "));
  runTask(dialog.submitClaim());
  EXPECT_EQ(SnackBar::lastShown()->text, QStringLiteral(u"حدث خطأ: يجب تسجيل الدخول أولاً"));
  EXPECT_TRUE(dialog.findChild<QPushButton *>(QStringLiteral("sendClaim"))->isEnabled());
  EXPECT_EQ(dialog.findChild<QPushButton *>(QStringLiteral("sendClaim"))->text(), QStringLiteral(u"إرسال طلب الربط"));

  const QString uid =
      runTask(TeacherAuthService::signInWithEmail(QStringLiteral("rania@b.c"), QStringLiteral("secret1"), true,
                                                  QStringLiteral("Rania")))
          ->uid;
  auto first = dialog.submitClaim();
  EXPECT_TRUE(dialog.isSubmitting());
  auto *send = dialog.findChild<QPushButton *>(QStringLiteral("sendClaim"));
  EXPECT_FALSE(send->isEnabled());
  // The ring stands in place of the button's text meanwhile.
  EXPECT_TRUE(isButtonBusy(send));
  EXPECT_TRUE(send->text().isEmpty());
  runTask(dialog.submitClaim());  // a second press while the first runs does nothing
  runTask(std::move(first));
  const Json claim = readAsOperator(QStringLiteral("teacher_claims/") + uid).data;
  EXPECT_EQ(claim["claimedName"], TeachersService::knownTeachers()[2].name.toStdString());
  EXPECT_EQ(claim["notes"], QStringLiteral(u"رقم  010").toStdString());
  EXPECT_EQ(claim["status"], "pending");
  EXPECT_EQ(SnackBar::lastShown()->kind, SnackBarKind::success);
  const auto state = runTask(TeacherAuthService::myClaim());
  ASSERT_TRUE(state);
  EXPECT_EQ(state->status, QStringLiteral("pending"));
}

}  // namespace
