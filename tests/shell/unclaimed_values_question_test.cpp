// The question a person signing in is asked about what this computer keeps for an account that
// the replaced local store no longer has: the notice about the store says it is kept, the kit's
// dialog asks, a yes makes the groups ledger the new account's and a no leaves it kept.
#include <gtest/gtest.h>

#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

#include "platform/cloud/cloud_app.h"
#include "platform/core/folders.h"
#include "platform/core/platform_services.h"
#include "services/device_state_scope.h"
#include "services/unclaimed_account_values.h"
#include "shell/store_notice_dialog.h"
#include "shell/unclaimed_values_question.h"
#include "support/coro.h"
#include "support/test_root.h"
#include "support/waits.h"
#include "teacher_groups/teacher_groups_service.h"

namespace {

void installCloud() {
  PlatformServices services;
  Cloud::installInto(services);
  Platform::install(services);
  DeviceStateScope::resetForTesting();
  TeacherGroupsService::resetForTesting();
}

void signUp(const QString &email) {
  runTask(Cloud::auth().createUserWithEmailAndPassword(email, QStringLiteral("secret1")));
}

QStringList groupNames() {
  QStringList names;
  for (const TeacherGroup &group : runTask(TeacherGroupsService::loadGroups())) names << group.name;
  return names;
}

class UnclaimedValuesQuestionTest : public PlatformTest {
 protected:
  // A teacher's ledger on this computer, and the store that had the account found empty at the
  // next start.
  void SetUp() override {
    installCloud();
    signUp(QStringLiteral("teacher@b.c"));
    TeacherGroup group;
    group.id = QStringLiteral("grp_1");
    group.name = QStringLiteral(u"الصف الثالث");
    ASSERT_TRUE(runTask(TeacherGroupsService::saveGroups({group})));
    Platform::install(PlatformServices{});
    Cloud::resetForTesting();
    QFile::resize(Folders::appData() + QStringLiteral("/cloud.sqlite"), 0);
    installCloud();
    UnclaimedAccountValues::noteStoreOpened(Cloud::app().storeNotice());
    window_.show();
  }

  QDialog *question() {
    for (QDialog *dialog : window_.findChildren<QDialog *>())
      if (dialog->isVisible() && dialog->findChild<QPushButton *>(QStringLiteral("confirmButton"))) return dialog;
    return nullptr;
  }
  // Answers the question shown, and waits until the answer has been acted on.
  void answer(const char *button) {
    ASSERT_TRUE(eventually([this] { return question() != nullptr; }));
    QDialog *asked = question();
    const QString text = asked->findChild<QLabel *>(QStringLiteral("dialogMessage"))->text();
    EXPECT_TRUE(text.contains(QStringLiteral(u"هل هي بياناتك؟"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral(u"تبقى محفوظة كما هي"))) << text.toStdString();
    QTest::mouseClick(asked->findChild<QPushButton *>(QString::fromLatin1(button)), Qt::LeftButton);
    ASSERT_TRUE(eventually([] { return !UnclaimedAccountValues::toOfferTo(DeviceStateScope::currentAccount()); }));
  }

  QMainWindow window_;
};

TEST_F(UnclaimedValuesQuestionTest, TheStoreNoticeSaysTheValuesAreKeptAndTheNextSignInIsAsked) {
  QCoro::Task<> shown = showStoreNotice(&window_);
  const auto notice = [this] { return window_.findChild<QDialog *>(QStringLiteral("storeNotice")); };
  ASSERT_TRUE(eventually([&] { return notice() && notice()->isVisible(); }));
  EXPECT_TRUE(
      notice()->findChild<QLabel *>(QStringLiteral("storeNoticeText"))->text().contains(QStringLiteral(u"فارغاً")));
  const QString kept = notice()->findChild<QLabel *>(QStringLiteral("storeNoticeNote"))->text();
  EXPECT_TRUE(kept.contains(QStringLiteral(u"لم يُحذف"))) << kept.toStdString();
  QTest::mouseClick(notice()->findChild<QPushButton *>(QStringLiteral("okButton")), Qt::LeftButton);
  ASSERT_TRUE(settles(shown));

  askAboutUnclaimedValuesAtEachSignIn(&window_);
  // Someone else first: no. The values stay where they were, and the teacher is asked next.
  signUp(QStringLiteral("someone@b.c"));
  answer("cancelButton");
  EXPECT_EQ(groupNames(), QStringList());
  runTask(Cloud::auth().signOut());
  signUp(QStringLiteral("teacher@b.c"));
  answer("confirmButton");
  EXPECT_EQ(groupNames(), QStringList{QStringLiteral(u"الصف الثالث")});
  EXPECT_FALSE(UnclaimedAccountValues::any());
}

}  // namespace
