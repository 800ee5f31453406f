// Creating, editing and deleting groups through the page's dialogs, the tools row and sheet, and
// the companion pages the page opens (and reads the groups again after).
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include "groups_page_fixture.h"
#include "platform/core/clock.h"
#include "platform/ui/navigator.h"
#include "support/coro.h"
#include "support/waits.h"
#include "teacher_groups/teacher_groups_service.h"
#include "teacher_groups_screens/teacher_groups_page_state.h"

namespace {

QDialog *openDialog(QWidget *window, const QString &name) {
  QDialog *found = nullptr;
  eventually([&] {
    found = window->findChild<QDialog *>(name);
    return found && found->isVisible();
  });
  return found;
}

void fill(QDialog *dialog, const QString &field, const QString &text) {
  auto *edit = dialog->findChild<QLineEdit *>(field);
  ASSERT_NE(edit, nullptr) << field.toStdString();
  edit->setText(text);
}

void press(QWidget *within, const QString &button) {
  auto *found = within->findChild<QAbstractButton *>(button);
  ASSERT_NE(found, nullptr) << button.toStdString();
  found->click();
  settleUi();
}

TeacherGroup storedGroupWithGrade() {
  TeacherGroup group = makeGroup(QStringLiteral("grp_7"), QStringLiteral("Old"),
                                 {makeStudent(QStringLiteral("s"), QStringLiteral("S"))});
  group.gradeId = QStringLiteral("sec1");
  group.gradeLabel = QStringLiteral("Sec 1");
  group.monthlyFee = 350;
  return group;
}

}  // namespace

TEST_F(GroupsPageTest, EmptyLedgerShowsTheEmptyStateAndCreatesTheFirstGroup) {
  open();
  EXPECT_NE(one(QStringLiteral("groupsEmptyState")), nullptr);
  EXPECT_EQ(visible(QStringLiteral("featurePill")).size(), 4);
  click(QStringLiteral("createFirstGroup"));
  QDialog *dialog = openDialog(window_.get(), QStringLiteral("createGroupDialog"));
  ASSERT_NE(dialog, nullptr);
  // A name of blanks only is refused and the dialog stays open.
  fill(dialog, QStringLiteral("groupNameField"), QStringLiteral("   "));
  fill(dialog, QStringLiteral("groupGradeField"), QStringLiteral(u"ثالثة إعدادي"));
  press(dialog, QStringLiteral("groupDialogCreate"));
  EXPECT_TRUE(dialog->isVisible());
  fill(dialog, QStringLiteral("groupNameField"), QStringLiteral(u"  ثالثة إعدادي أ "));
  fill(dialog, QStringLiteral("groupGradeField"), QString());
  press(dialog, QStringLiteral("groupDialogCreate"));
  ASSERT_TRUE(eventually([&] { return stored().size() == 1; }));
  const TeacherGroup created = stored().first();
  EXPECT_EQ(created.id, QStringLiteral("grp_") + QString::number(Clock::nowMs()));
  EXPECT_EQ(created.name, QStringLiteral(u"ثالثة إعدادي أ"));
  EXPECT_EQ(created.gradeLabel, QString());
  EXPECT_EQ(created.gradeId, QString());
  EXPECT_EQ(created.currentUnitNumber, 1);
  EXPECT_EQ(created.currentLessonNumber, 1);
  EXPECT_EQ(created.monthlyFee, 200);
  EXPECT_TRUE(created.students.isEmpty());
  EXPECT_NE(one(QStringLiteral("groupsCockpit")), nullptr);
}

TEST_F(GroupsPageTest, ANewGroupIsSelectedAndIsTheLastChip) {
  seed({makeGroup(QStringLiteral("grp_1"), QStringLiteral("First")),
        makeGroup(QStringLiteral("grp_2"), QStringLiteral("Second"))});
  open();
  click(QStringLiteral("ribbonCreateGroup"));
  QDialog *dialog = openDialog(window_.get(), QStringLiteral("createGroupDialog"));
  ASSERT_NE(dialog, nullptr);
  fill(dialog, QStringLiteral("groupNameField"), QStringLiteral("First"));  // names need not be unique
  press(dialog, QStringLiteral("groupDialogCreate"));
  ASSERT_TRUE(eventually([&] { return stored().size() == 3; }));
  EXPECT_EQ(state()->activeIndex(), 2);
  const QList<QPushButton *> chips = visible<QPushButton>(QStringLiteral("groupChip"));
  ASSERT_EQ(chips.size(), 3);
  EXPECT_TRUE(chips.last()->property("active").toBool());

  // Cancelling the dialog adds nothing.
  click(QStringLiteral("appBarCreateGroup"));
  dialog = openDialog(window_.get(), QStringLiteral("createGroupDialog"));
  ASSERT_NE(dialog, nullptr);
  fill(dialog, QStringLiteral("groupNameField"), QStringLiteral("Fourth"));
  press(dialog, QStringLiteral("groupDialogCancel"));
  EXPECT_EQ(state()->groups().size(), 3);
  EXPECT_EQ(stored().size(), 3);
}

TEST_F(GroupsPageTest, EditingChangesTheLabelsAndKeepsEverythingElse) {
  seed({storedGroupWithGrade()});
  open();
  click(QStringLiteral("heroEditGroup"));
  QDialog *dialog = openDialog(window_.get(), QStringLiteral("editGroupDialog"));
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->findChild<QLineEdit *>(QStringLiteral("groupNameField"))->text(), QStringLiteral("Old"));
  // A cleared name does nothing; the dialog stays.
  fill(dialog, QStringLiteral("groupNameField"), QStringLiteral(" "));
  press(dialog, QStringLiteral("groupDialogSave"));
  EXPECT_TRUE(dialog->isVisible());
  fill(dialog, QStringLiteral("groupNameField"), QStringLiteral(" New "));
  fill(dialog, QStringLiteral("groupGradeField"), QStringLiteral("Prep 2"));
  fill(dialog, QStringLiteral("groupScheduleField"), QStringLiteral(u"السبت"));
  press(dialog, QStringLiteral("groupDialogSave"));
  ASSERT_TRUE(eventually([&] { return stored().first().name == QStringLiteral("New"); }));
  const TeacherGroup edited = stored().first();
  EXPECT_EQ(edited.gradeLabel, QStringLiteral("Prep 2"));
  EXPECT_EQ(edited.scheduleLabel, QStringLiteral(u"السبت"));
  EXPECT_EQ(edited.gradeId, QStringLiteral("sec1"));
  EXPECT_EQ(edited.monthlyFee, 350);
  EXPECT_EQ(edited.students.size(), 1);
  EXPECT_EQ(labelText(QStringLiteral("heroGroupName")), QStringLiteral("New"));
  EXPECT_EQ(labelText(QStringLiteral("heroGroupLabels")), QStringLiteral(u"Prep 2 • السبت"));
}

TEST_F(GroupsPageTest, DeletingAsksFirstAndTheLastGroupLeavesTheEmptyState) {
  seed({storedGroupWithGrade()});
  open();
  // Delete, then "إلغاء" in the confirmation: the group stays.
  click(QStringLiteral("heroEditGroup"));
  press(openDialog(window_.get(), QStringLiteral("editGroupDialog")), QStringLiteral("groupDialogDelete"));
  QDialog *confirm = nullptr;
  ASSERT_TRUE(eventually([&] {
    for (QDialog *d : window_->findChildren<QDialog *>())
      if (d->isVisible() && d->findChild<QAbstractButton *>(QStringLiteral("confirmButton"))) confirm = d;
    return confirm != nullptr;
  }));
  EXPECT_EQ(confirm->windowTitle(), QStringLiteral(u"تأكيد حذف المجموعة"));
  press(confirm, QStringLiteral("cancelButton"));
  EXPECT_EQ(stored().size(), 1);
  EXPECT_EQ(state()->groups().size(), 1);

  click(QStringLiteral("heroEditGroup"));
  press(openDialog(window_.get(), QStringLiteral("editGroupDialog")), QStringLiteral("groupDialogDelete"));
  confirm = nullptr;
  ASSERT_TRUE(eventually([&] {
    for (QDialog *d : window_->findChildren<QDialog *>())
      if (d->isVisible() && d->findChild<QAbstractButton *>(QStringLiteral("confirmButton"))) confirm = d;
    return confirm != nullptr;
  }));
  press(confirm, QStringLiteral("confirmButton"));
  EXPECT_TRUE(eventually([&] { return stored().isEmpty(); }));
  EXPECT_NE(one(QStringLiteral("groupsEmptyState")), nullptr);
}

TEST_F(GroupsPageTest, DeletingTheActiveGroupSelectsTheOneAtItsPlace) {
  seed({makeGroup(QStringLiteral("grp_1"), QStringLiteral("A")),
        makeGroup(QStringLiteral("grp_2"), QStringLiteral("B")),
        makeGroup(QStringLiteral("grp_3"), QStringLiteral("C"))});
  open(QStringLiteral("grp_2"));
  runTask(state()->deleteGroup(QStringLiteral("grp_2")));
  EXPECT_EQ(state()->activeGroup()->id, QStringLiteral("grp_3"));
  runTask(state()->deleteGroup(QStringLiteral("grp_3")));
  EXPECT_EQ(state()->activeGroup()->id, QStringLiteral("grp_1"));
  EXPECT_EQ(stored().size(), 1);
}

TEST_F(GroupsPageTest, ToolsThatNeedStudentsAreGreyForAnEmptyGroup) {
  seed({makeGroup(QStringLiteral("grp_1"), QStringLiteral(u"ثالثة إعدادي أ"))});
  open();
  EXPECT_TRUE(one(QStringLiteral("actionAddStudents"))->isEnabled());
  EXPECT_FALSE(one(QStringLiteral("actionAddGrade"))->isEnabled());
  EXPECT_FALSE(one(QStringLiteral("actionRandomStudent"))->isEnabled());
  EXPECT_TRUE(one(QStringLiteral("actionMoreTools"))->isEnabled());
  click(QStringLiteral("actionMoreTools"));
  QWidget *sheet = nullptr;
  ASSERT_TRUE(eventually([&] { return (sheet = one(QStringLiteral("groupToolsSheet"))) != nullptr; }));
  settleUi();
  EXPECT_EQ(plain(sheet->findChild<QLabel *>(QStringLiteral("sheetTitle"))->text()),
            QStringLiteral(u"أدوات المجموعة: ثالثة إعدادي أ"));
  EXPECT_FALSE(sheet->findChild<QWidget *>(QStringLiteral("toolCertificates"))->isEnabled());
  for (const char *tile : {"toolStudentCards", "toolMessageCentre", "toolEditGroup"})
    EXPECT_TRUE(sheet->findChild<QWidget *>(QString::fromLatin1(tile))->isEnabled()) << tile;

  // The cards tile closes the sheet first, then opens the cards tab with the group.
  press(sheet, QStringLiteral("toolStudentCards"));
  ASSERT_TRUE(eventually([&] { return companionRequests_.size() == 1; }));
  settleUi();
  EXPECT_EQ(one(QStringLiteral("groupToolsSheet")), nullptr);
  EXPECT_EQ(companionRequests_[0].screen, GroupCompanionScreen::scheduleAndCards);
  EXPECT_EQ(companionRequests_[0].initialTab, 1);
  EXPECT_EQ(companionRequests_[0].scheduleMode, 0);
  EXPECT_EQ(companionRequests_[0].groupId, std::optional<QString>(QStringLiteral("grp_1")));
}

TEST_F(GroupsPageTest, AppBarShortcutsOpenTheirPagesWithOrWithoutAGroup) {
  open();
  click(QStringLiteral("openFinanceLedger"));
  click(QStringLiteral("openScheduleAndCards"));
  click(QStringLiteral("openCommunicationHub"));
  ASSERT_EQ(companionRequests_.size(), 3);
  EXPECT_EQ(companionRequests_[0].screen, GroupCompanionScreen::financeLedger);
  EXPECT_EQ(companionRequests_[1].screen, GroupCompanionScreen::scheduleAndCards);
  EXPECT_EQ(companionRequests_[1].initialTab, 0);
  EXPECT_EQ(companionRequests_[2].screen, GroupCompanionScreen::communicationHub);
  for (const GroupCompanionRequest &request : companionRequests_) EXPECT_FALSE(request.groupId.has_value());
}

TEST_F(GroupsPageTest, ClosingACompanionPageShowsWhatItSaved) {
  seed({makeGroup(QStringLiteral("grp_1"), QStringLiteral("A"))});
  open();
  click(QStringLiteral("openScheduleAndCards"));
  ASSERT_EQ(companionRequests_.size(), 1);
  EXPECT_EQ(companionRequests_[0].groupId, std::optional<QString>(QStringLiteral("grp_1")));
  ASSERT_EQ(navigator_->depth(), 1);
  // The schedule page saves a new schedule label, then closes.
  runTask(TeacherGroupsService::modifyLedger([](QList<TeacherGroup> groups) {
    groups[0].scheduleLabel = QStringLiteral(u"الأحد 4 م");
    return groups;
  }));
  navigator_->replaceRoot(new QWidget);
  EXPECT_TRUE(eventually([&] { return labelText(QStringLiteral("heroGroupLabels")) == QStringLiteral(u"الأحد 4 م"); }));
}
