// The groups page on a fresh platform root with a fixed clock: the ledger seeded as stored
// text, the page opened in a window of its own, and the look-ups its tests share.
#pragma once
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QString>
#include <memory>

#include "support/test_root.h"
#include "support/waits.h"
#include "teacher_groups/teacher_group.h"
#include "teacher_groups_screens/group_companion_screens.h"
#include "teacher_groups_screens/student_card_list_model.h"
#include "teacher_groups_screens/teacher_groups_page.h"

class Navigator;
class StudentCardListView;

// 5 December 2026, the attendance day the tests mark.
inline const QString kToday = QStringLiteral("2026-12-05");

GroupStudent makeStudent(const QString &id, const QString &name, const QString &phone = {},
                         const QMap<QString, QString> &marks = {}, const QList<double> &gradePercents = {});
TeacherGroup makeGroup(const QString &id, const QString &name, const QList<GroupStudent> &students = {});
// The text without the direction marks and isolates the screen wraps names in.
QString plain(const QString &text);

class GroupsPageTest : public PlatformTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes the ledger as another writer would have (students without their portal secret yet).
  void seed(const QList<TeacherGroup> &groups);
  QString storedText() const;
  QList<TeacherGroup> stored() const;

  TeacherGroupsPage *open(std::optional<QString> initialGroupId = std::nullopt);
  TeacherGroupsPageState *state() const;

  // The visible widgets of the page's window with this object name, in layout order, once the
  // widgets a redraw made have been shown.
  template <typename T = QWidget>
  QList<T *> visible(const QString &objectName) const;
  template <typename T = QWidget>
  T *one(const QString &objectName) const;
  QString labelText(const QString &objectName) const;
  void click(const QString &objectName, int index = 0);
  // The list of cards while it shows, and the stored positions of the students it lists.
  StudentCardListView *cardList() const;
  QList<int> listedPositions() const;
  // What the card of the student at this stored position shows in one of the model's roles.
  QVariant onCard(int position, StudentCardListModel::Role role) const;
  // Clicks the named part of that student's card ("markPresent", "bonusChip"), where it is drawn.
  void clickOnCard(int position, const QString &partName);

  std::unique_ptr<Navigator> navigator_;
  std::unique_ptr<QWidget> window_;
  TeacherGroupsPage *page_ = nullptr;
  QList<GroupCompanionRequest> companionRequests_;
  QList<QPointer<QWidget>> companions_;
};

template <typename T>
QList<T *> GroupsPageTest::visible(const QString &objectName) const {
  settleUi();
  QList<T *> found;
  for (T *widget : window_->findChildren<T *>(objectName)) {
    if (widget->isVisibleTo(window_.get())) found.append(widget);
  }
  return found;
}

template <typename T>
T *GroupsPageTest::one(const QString &objectName) const {
  const QList<T *> found = visible<T>(objectName);
  return found.isEmpty() ? nullptr : found.first();
}
