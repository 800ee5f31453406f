// The blocked users' list: its chips count each stored role over the whole list, an entry of
// any other role counts only under everybody, and a chip filters by the role itself.
#include <QPushButton>

#include "community/teacher_moderation_service.h"
#include "community_screens/blocked_users_sheet.h"
#include "platform/ui/choice_chips.h"
#include "support/test_root.h"
#include "support/waits.h"

namespace {

class BlockedUsersSheetTest : public PlatformTest {
 protected:
  void TearDown() override { TeacherModerationService::resetForTesting(); }
};

BlockedUserEntry blocked(const QString &name, const QString &role) {
  BlockedUserEntry entry;
  entry.blockedKey = name;
  entry.blockedName = name;
  entry.blockedRole = role;
  return entry;
}

TEST_F(BlockedUsersSheetTest, EachChipCountsItsOwnRoleAndAnotherRoleOnlyUnderEverybody) {
  TeacherModerationService::myBlockedUsersNotifier().set({blocked(QStringLiteral("Mona"), QStringLiteral("teacher")),
                                                          blocked(QStringLiteral("Omar"), QStringLiteral("student")),
                                                          blocked(QStringLiteral("Salwa"), QStringLiteral("parent")),
                                                          blocked(QStringLiteral("Ali"), QStringLiteral("moderator"))});
  BlockedUsersSheet sheet;
  auto *chips = sheet.findChild<ChoiceChips *>();
  ASSERT_NE(chips, nullptr);
  QStringList labels;
  for (int i = 0; i < chips->count(); ++i) labels << chips->chip(i)->text();
  EXPECT_EQ(labels, QStringList({QStringLiteral(u"الكل (4)"), QStringLiteral(u"معلمون (1)"),
                                 QStringLiteral(u"طلاب (1)"), QStringLiteral(u"أولياء أمور (1)")}));
  const auto rows = [&] { return sheet.findChildren<QWidget *>(QStringLiteral("blockedUserRow")).size(); };
  EXPECT_EQ(rows(), 4);
  chips->chip(2)->click();
  runQueuedWork();
  EXPECT_EQ(rows(), 1) << "the students' chip shows the student alone";
}

}  // namespace
