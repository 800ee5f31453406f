// The values this computer keeps for an account that a replaced store no longer has: the
// teacher's groups ledger stays under the old account's keys, and the next account that signs in
// takes it up with a yes; a no leaves it kept and the next other account is asked.
#include <QFile>

#include "device_stores_fixture.h"
#include "platform/cloud/cloud_app.h"
#include "platform/core/folders.h"
#include "platform/core/platform_services.h"
#include "platform/core/preferences.h"
#include "services/device_state_scope.h"
#include "services/unclaimed_account_values.h"
#include "support/coro.h"
#include "teacher_groups/teacher_groups_service.h"

namespace {
QStringList groupNames() {
  QStringList names;
  for (const TeacherGroup &group : runTask(TeacherGroupsService::loadGroups())) names << group.name;
  return names;
}

void saveGroup(const QString &name) {
  TeacherGroup group;
  group.id = QStringLiteral("grp_1");
  group.name = name;
  ASSERT_TRUE(runTask(TeacherGroupsService::saveGroups({group})));
}
}  // namespace

class UnclaimedValuesTest : public DeviceStoresTest {
 protected:
  // The app starts again on a store file that held the account signed in, now `damage`d.
  void restartOnDamagedStore(const std::function<void(QFile &)> &damage) {
    // Closed, as at the end of a session: nothing holds the store any more.
    Platform::install(PlatformServices{});
    Cloud::resetForTesting();
    {
      QFile file(Folders::appData() + QStringLiteral("/cloud.sqlite"));
      ASSERT_TRUE(file.open(QIODevice::ReadWrite));
      damage(file);
    }
    PlatformServices services;
    Cloud::installInto(services);
    Platform::install(services);
    restartStores();
    UnclaimedAccountValues::noteStoreOpened(Cloud::app().storeNotice());
  }
  QString signedIn() const { return DeviceStateScope::currentAccount(); }
};

TEST_F(UnclaimedValuesTest, TheLedgerOfAnAccountTheStoreLostGoesToTheAccountThatSaysYes) {
  signIn(QStringLiteral("teacher@b.c"));
  const QString lost = signedIn();
  saveGroup(QStringLiteral(u"الصف الثالث"));
  restartOnDamagedStore([](QFile &file) { file.resize(0); });
  ASSERT_TRUE(Cloud::app().storeNotice().foundEmpty);
  EXPECT_FALSE(Cloud::auth().currentUser());
  EXPECT_TRUE(UnclaimedAccountValues::any());

  // Someone else signs in first and says no: nothing moves, and it is not asked again.
  signIn(QStringLiteral("someone@b.c"));
  EXPECT_EQ(UnclaimedAccountValues::toOfferTo(signedIn()), lost);
  UnclaimedAccountValues::decline(lost);
  EXPECT_EQ(groupNames(), QStringList());
  EXPECT_EQ(UnclaimedAccountValues::toOfferTo(signedIn()), std::nullopt);
  EXPECT_TRUE(
      Preferences::containsKey(QStringLiteral("acct_") + lost + QStringLiteral("_") + TeacherGroupsService::ledgerKey));

  // The teacher makes an account again (it is a new one) and says yes: the ledger is theirs.
  signIn(QStringLiteral("teacher@b.c"));
  ASSERT_NE(signedIn(), lost);
  EXPECT_EQ(UnclaimedAccountValues::toOfferTo(signedIn()), lost);
  const DeviceStateScope::Moved moved = UnclaimedAccountValues::takeUp(lost);
  EXPECT_GT(moved.moved, 0);
  EXPECT_EQ(moved.stayed, 0);
  EXPECT_EQ(groupNames(), QStringList{QStringLiteral(u"الصف الثالث")});
  EXPECT_FALSE(UnclaimedAccountValues::any());

  // It stays theirs across a restart, and nobody is asked about it any more.
  restartStores();
  EXPECT_EQ(groupNames(), QStringList{QStringLiteral(u"الصف الثالث")});
  signIn(QStringLiteral("someone@b.c"));
  EXPECT_EQ(UnclaimedAccountValues::toOfferTo(signedIn()), std::nullopt);
  EXPECT_EQ(groupNames(), QStringList());
}

// The account's own value wins over the one taken up, and the other is kept where it was.
TEST_F(UnclaimedValuesTest, AValueTheAccountHasItselfStaysAndTheOtherIsKept) {
  signIn(QStringLiteral("teacher@b.c"));
  const QString lost = signedIn();
  saveGroup(QStringLiteral(u"قديمة"));
  restartOnDamagedStore([](QFile &file) { file.resize(0); });
  signIn(QStringLiteral("fresh@b.c"));
  saveGroup(QStringLiteral(u"جديدة"));
  const DeviceStateScope::Moved moved = UnclaimedAccountValues::takeUp(lost);
  EXPECT_GE(moved.stayed, 1);
  EXPECT_EQ(groupNames(), QStringList{QStringLiteral(u"جديدة")});
  EXPECT_TRUE(
      Preferences::containsKey(QStringLiteral("acct_") + lost + QStringLiteral("_") + TeacherGroupsService::ledgerKey));
}

// An account the fresh store took back from the damaged file signs in as itself: its values are
// its own, and nothing is offered to anyone.
TEST_F(UnclaimedValuesTest, AnAccountRecoveredFromTheDamagedFileIsNotUnclaimed) {
  signIn(QStringLiteral("teacher@b.c"));
  const QString kept = signedIn();
  saveGroup(QStringLiteral(u"الصف الثالث"));
  restartOnDamagedStore([](QFile &file) { file.write(QByteArray(4096 * 3, '\x55')); });
  ASSERT_TRUE(Cloud::app().storeNotice().replacedStore());
  ASSERT_EQ(Cloud::app().storeNotice().recovery.accountIds, QStringList{kept});
  EXPECT_FALSE(UnclaimedAccountValues::any());
  EXPECT_EQ(signedIn(), kept);
  EXPECT_EQ(groupNames(), QStringList{QStringLiteral(u"الصف الثالث")});
  signIn(QStringLiteral("someone@b.c"));
  EXPECT_EQ(UnclaimedAccountValues::toOfferTo(signedIn()), std::nullopt);
}
