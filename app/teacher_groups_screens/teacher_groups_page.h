// The teacher's private-lesson groups: the groups tab of the teacher's home, or a screen of its
// own opened with the group to show. One group is active; the page shows its attendance for one
// day with its figures, the students that pass the search and the filter, and reaches every tool
// for the group and its students. What it changes goes through its state (TeacherGroupsPageState).
#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

#include "teacher_groups/teacher_group.h"
#include "teacher_groups_screens/group_attendance_view.h"
#include "teacher_groups_screens/group_companion_screens.h"
#include "teacher_groups_screens/group_tools_menu.h"

class GroupSearchFilterBar;
class PageAppBar;
class QLabel;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class StudentCardListModel;
class StudentCardListView;
class TeacherGroupsPageState;
enum class StudentCardPart;

struct TeacherGroupsPageInputs {
  // The group to make active when the page first finds groups (the studio's next lesson).
  std::optional<QString> initialGroupId;
  // Opened as a screen of its own (with a back button) rather than as the home's tab.
  bool pushed = false;
  GroupCompanionScreens companionScreens;
};

class TeacherGroupsPage : public QWidget {
  Q_OBJECT
 public:
  explicit TeacherGroupsPage(TeacherGroupsPageInputs inputs, QWidget *parent = nullptr);
  ~TeacherGroupsPage() override;

  TeacherGroupsPageState *state() const { return state_; }

  // The page's dialogs and tools, as its buttons open them.
  QCoro::Task<> createGroupDialog();
  QCoro::Task<> editGroupDialog(TeacherGroup group);
  QCoro::Task<> pickAttendanceDate();
  QCoro::Task<> showGroupMoreToolsSheet(TeacherGroup group);
  // Marks the active group present for the day and offers "تراجع" in a snack bar.
  void markAllPresentForDate();
  // Pushes a companion page; the groups are read again when it closes.
  void openCompanion(const GroupCompanionRequest &request);

  // "تم تحضير جميع الطلاب (12) كـ «حاضر» ليوم 2026-12-05."
  static QString markAllPresentMessage(int students, const QString &dateKey);

 private:
  void buildAppBar();
  void showBody();
  void rebuildCockpit();
  QWidget *ribbonBar(QWidget *content);
  void rebuildStudents();
  void showNotices();
  void keepScrollPlace();
  void onCardPart(int position, StudentCardPart part);
  QWidget *buildNoStudentsCard(const TeacherGroup &group);
  void openTool(GroupTool tool, const TeacherGroup &group);
  // The answer of a dialog or sheet about the active group: replaces it while it is still the
  // active one.
  void applyToActive(const std::optional<TeacherGroup> &changed);
  void openCompanionFor(GroupCompanionScreen screen, int initialTab = 0);

  // What the group's tools and the students' cards open (the sheets and dialogs beside the page).
  QCoro::Task<> addStudents(TeacherGroup group);
  QCoro::Task<> addGradeForGroup(TeacherGroup group);
  QCoro::Task<> pickRandomStudent(TeacherGroup group);
  QCoro::Task<> editStudent(int position);
  QCoro::Task<> showGradesHistory(int position);
  QCoro::Task<> showParentReport(int position);
  QCoro::Task<> sendWhatsAppReport(int position);
  void openCertificates(const TeacherGroup &group);

  TeacherGroupsPageInputs inputs_;
  TeacherGroupsPageState *state_;
  PageAppBar *appBar_ = nullptr;
  QLabel *keptAsideNotice_ = nullptr;
  QLabel *pushNotice_ = nullptr;
  QStackedWidget *body_ = nullptr;
  QWidget *loadingView_ = nullptr;
  QWidget *emptyView_ = nullptr;
  QScrollArea *cockpitScroll_ = nullptr;
  QVBoxLayout *cockpit_ = nullptr;
  QWidget *ribbonBar_ = nullptr;
  QString ribbonKey_;
  GroupSearchFilterBar *searchBar_ = nullptr;
  StudentCardListModel *studentModel_ = nullptr;
  StudentCardListView *studentList_ = nullptr;
  QLabel *noMatchingStudents_ = nullptr;
  StudentSearchTexts searchTexts_;
  bool scrollRestoreQueued_ = false;
};
