// The preference file itself damaged on the disk, as a restart then finds it: one bad byte
// inside one student's name in the groups ledger. Every store still reads what it held (the
// role, the onboarding, every group and student of the ledger), the damaged value is kept aside
// as it stood, the whole file is kept as a copy, and the user is told once.
#include <QDir>
#include <QFile>

#include "device_stores_fixture.h"
#include "platform/core/folders.h"
#include "platform/core/preferences.h"
#include "services/user_role_service.h"
#include "support/coro.h"
#include "teacher_groups/teacher_groups_service.h"

namespace {

QByteArray contentsOf(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

GroupStudent student(const char *id, const QString &name) {
  GroupStudent s;
  s.id = QString::fromLatin1(id);
  s.name = name;
  return s;
}

class DamagedPreferenceFileTest : public DeviceStoresTest {};

TEST_F(DamagedPreferenceFileTest, OneBadByteInAStudentsNameCostsThatByte) {
  runTask(UserRoleService::completeOnboarding(UserRole::teacher));
  TeacherGroup group;
  group.id = QStringLiteral("grp_1");
  group.name = QStringLiteral(u"الصف الأول");
  group.students = {student("s1", QStringLiteral("Mona")), student("s2", QStringLiteral(u"أحمد"))};
  TeacherGroup second;
  second.id = QStringLiteral("grp_2");
  second.students = {student("s3", QStringLiteral("Omar"))};
  ASSERT_TRUE(runTask(TeacherGroupsService::saveGroups({group, second})));
  ASSERT_TRUE(Preferences::flush());

  // One byte of "Mona" turned into one that is no UTF-8, as a failing disk leaves it.
  const QString path = Preferences::filePath();
  QByteArray bytes = contentsOf(path);
  ASSERT_EQ(bytes.count("Mona"), 1);
  bytes.replace("Mona", "M\xF0na");
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
  }
  Preferences::resetForTesting();
  UserRoleService::resetForTesting();
  restartStores();
  listenForNotices();

  runTask(UserRoleService::init());
  EXPECT_EQ(UserRoleService::currentRoleNotifier().value(), UserRole::teacher);
  EXPECT_TRUE(UserRoleService::onboardingCompletedNotifier().value());
  const TeacherGroupsLedger ledger = TeacherGroupsService::readLedger();
  ASSERT_EQ(ledger.groups.size(), 2);
  ASSERT_EQ(ledger.groups[0].students.size(), 2);
  EXPECT_EQ(ledger.groups[0].students[0].name, QStringLiteral(u"M\uFFFDna"));
  EXPECT_EQ(ledger.groups[0].students[1].name, QStringLiteral(u"أحمد"));
  EXPECT_EQ(ledger.groups[1].students[0].name, QStringLiteral("Omar"));

  const QStringList copies = QDir(Folders::appData()).entryList({QStringLiteral("preferences.json.corrupt-*")});
  ASSERT_EQ(copies.size(), 1);
  EXPECT_EQ(contentsOf(Folders::appData() + QLatin1Char('/') + copies.first()), bytes);
  ASSERT_EQ(told.size(), 1) << told.join('\n').toStdString();
  const QString sentence = QStringLiteral(
      u"كان ملف الإعدادات تالفاً في بعض مواضعه، فقُرئ كل ما سلم منه، وحُفظت نسخة كاملة منه باسم %1، وحُفظت القيمة التالفة منه جانباً كما كانت، وما زالت تُقرأ، بالعلامة � في موضع ما تلف من حروفها.");
  EXPECT_EQ(told[0], sentence.arg(copies.first()));
  const QStringList aside = Preferences::keys().filter(QStringLiteral(".unreadable"));
  ASSERT_EQ(aside.size(), 1);
  EXPECT_EQ(aside[0], TeacherGroupsService::ledgerKey + QStringLiteral(".unreadable"));
  EXPECT_TRUE(Preferences::getString(aside[0])->contains(QStringLiteral(u"M\uFFFDna")));
}

}  // namespace
