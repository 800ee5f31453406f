// The builder's sharing as a teacher meets it: without the deployment's web host the link is
// only "/t/<slug>", and the builder says which setting makes it, where the link is shown and
// when it is copied or opened; the QR poster goes into the workspace "PDFs" folder like every
// other paper, not through a print dialog, and is not made while its code would lead nowhere; a
// save keeps the page where it was scrolled.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

#include "academy_screens/teacher_app_builder_page.h"
#include "academy/teacher_app_passcode.h"
#include "platform/cloud/cloud_app.h"
#include "platform/cloud/cloud_rules.h"
#include "platform/core/bidi_text.h"
#include "platform/core/config.h"
#include "platform/core/platform_services.h"
#include "platform/core/workspace_files.h"
#include "platform/ui/snack_bar.h"
#include "support/cloud_seed.h"
#include "support/coro.h"
#include "support/fake_printing.h"
#include "support/test_root.h"
#include "support/waits.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "teacher_groups/student_portal_link.h"

namespace {

class TeacherAppBuilderShareTest : public PlatformTest {
 protected:
  void SetUp() override {
    printing_ = std::make_shared<FakePrinting>();
    PlatformServices services;
    Cloud::installInto(services);
    services.printing = printing_;
    Platform::install(services);
    TeacherAuthService::resetForTesting();
    SnackBar::resetForTesting();
    WorkspaceFiles::setDesktopForTesting([](const QUrl &, bool) { return true; });
    ASSERT_TRUE(runTask(TeacherAuthService::signInWithEmail(QStringLiteral("mona@school.eg"), QStringLiteral("secret1"),
                                                            true, QStringLiteral("Mona Adel"))));
  }
  void TearDown() override {
    CloudRules::restrictForTesting({});
    Config::resetForTesting();
    WorkspaceFiles::setDesktopForTesting(nullptr);
    TeacherAuthService::resetForTesting();
    SnackBar::resetForTesting();
  }
  static QString lastSnack() { return SnackBar::lastShown() ? SnackBar::lastShown()->text : QString(); }

  std::shared_ptr<FakePrinting> printing_;
};

TEST_F(TeacherAppBuilderShareTest, WithoutAWebHostTheBuilderSaysWhichSettingMakesTheLink) {
  TeacherAppBuilderPage page;
  page.draft().setText(teacher_app_settings::slug, QStringLiteral("mr-ahmed"));
  ASSERT_TRUE(runTask(page.saveConfig(true)));
  auto *notice = page.findChild<QLabel *>(QStringLiteral("builderLinkNotice"));
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->text().contains(student_portal_link::missingWebHostReason()));
  EXPECT_TRUE(notice->text().contains(QStringLiteral("/t/mr-ahmed")));
  page.copyLink();
  EXPECT_TRUE(lastSnack().startsWith(QStringLiteral(u"تم نسخ رابط تطبيقك، لكنه غير مكتمل: ")))
      << lastSnack().toStdString();
  runTask(page.openLivePreview());
  EXPECT_TRUE(lastSnack().contains(student_portal_link::missingWebHostReason()));
  runTask(page.shareInvite());
  EXPECT_TRUE(lastSnack().startsWith(QStringLiteral(u"تم نسخ رسالة الدعوة، لكن رابطها غير مكتمل: ")))
      << lastSnack().toStdString();

  Config::setForTesting(Json{{"endpoints", {{"webHost", "https://academy.example.org"}}}});
  TeacherAppBuilderPage hosted;
  EXPECT_EQ(hosted.findChild<QLabel *>(QStringLiteral("builderLinkNotice")), nullptr);
  hosted.copyLink();
  EXPECT_EQ(lastSnack(), QStringLiteral(u"تم نسخ رابط تطبيقك: https://academy.example.org/t/mr-ahmed"));
}

TEST_F(TeacherAppBuilderShareTest, TheQrPosterIsSavedWithTheOtherPapersOnlyWhenItsCodeLeadsSomewhere) {
  TeacherAppBuilderPage page;
  page.draft().setText(teacher_app_settings::slug, QStringLiteral("mr-ahmed"));
  runTask(page.printQrPoster());
  EXPECT_TRUE(printing_->sharedName.isEmpty()) << "no poster asks to scan a link without a host";
  EXPECT_TRUE(lastSnack().contains(student_portal_link::missingWebHostReason())) << lastSnack().toStdString();

  Config::setForTesting(Json{{"endpoints", {{"webHost", "https://academy.example.org"}}}});
  printing_->shareAnswer = WorkspaceFiles::pdfsFolder() + QStringLiteral("/teacher_app_qr_mr-ahmed.pdf");
  runTask(page.printQrPoster());
  EXPECT_TRUE(printing_->jobName.isEmpty()) << "no print dialog";
  EXPECT_EQ(printing_->sharedName, QStringLiteral("teacher_app_qr_mr-ahmed.pdf"));
  EXPECT_TRUE(printing_->sharedBytes.startsWith("%PDF"));
  EXPECT_EQ(lastSnack(), QStringLiteral(u"تم حفظ ملف الـ PDF في مجلد PDFs: ") +
                             bidi::isolateLeftToRight(QStringLiteral("teacher_app_qr_mr-ahmed.pdf")));
}

// The configuration and the private passcode are two writes: when only the passcode's fails,
// the teacher hears that the configuration is saved and the passcode is not, and a second save
// stores it.
TEST_F(TeacherAppBuilderShareTest, ASaveWhosePasscodeCannotBeStoredSaysTheConfigurationIsSaved) {
  const QString uid = TeacherAuthService::currentUser()->uid;
  const QString privatePath = teacher_app_passcode::documentPath(uid);
  CloudRules::restrictForTesting([privatePath](const RuleRequest &r) {
    return r.operation == RuleRequest::Operation::get || r.path != privatePath;
  });
  TeacherAppBuilderPage page;
  page.draft().setText(teacher_app_settings::slug, QStringLiteral("mr-ahmed"));
  page.draft().setText(teacher_app_settings::accessPasscode, QStringLiteral("nile 4455 blue"));
  EXPECT_FALSE(runTask(page.saveConfig(false)));
  EXPECT_TRUE(lastSnack().startsWith(QStringLiteral(u"تم حفظ إعدادات تطبيقك، لكن تعذر حفظ رمز الدخول الإضافي: ")))
      << lastSnack().toStdString();
  EXPECT_EQ(readAsOperator(QStringLiteral("teachers/") + uid).data["appSlug"], "mr-ahmed");
  EXPECT_FALSE(readAsOperator(privatePath).exists);

  CloudRules::restrictForTesting({});
  EXPECT_TRUE(runTask(page.saveConfig(false)));
  EXPECT_EQ(readAsOperator(privatePath).data["accessPasscode"], "nile 4455 blue");
}

TEST_F(TeacherAppBuilderShareTest, ASaveKeepsThePageWhereItWasScrolled) {
  TeacherAppBuilderPage page;
  page.resize(1000, 600);
  page.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
  page.draft().setText(teacher_app_settings::slug, QStringLiteral("mr-ahmed"));
  const auto bar = [&page] {
    auto *tabs = page.findChild<QTabWidget *>(QStringLiteral("builderTabs"));
    return tabs->currentWidget()->findChild<QScrollArea *>()->verticalScrollBar();
  };
  ASSERT_TRUE(eventually([&] { return bar()->maximum() > 300; }));
  bar()->setValue(300);
  ASSERT_TRUE(runTask(page.saveConfig(false)));
  EXPECT_TRUE(eventually([&] { return bar()->value() == 300; })) << bar()->value();
}

}  // namespace
