// The teacher's question bank and coded assignments on one page: for a teacher two tabs (the
// private bank with its AI extraction and worksheet, and the coded assignments with their
// results); for a student only the box that joins an assignment by its code.
#pragma once
#include <QCoroTask>
#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

#include "assignments/custom_teacher_question.h"
#include "assignments/interactive_assignment_data.h"
#include "platform/ui/cancellable_wait.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class IconTabBar;
class QVBoxLayout;

// A games challenge as the games page takes it: the code and the name only when the result
// is to be recorded.
struct AssignmentGamesLaunch {
  QString gradeId;
  int unitNumber = 1;
  std::optional<QString> assignmentCode;
  std::optional<QString> studentName;
};

struct TeacherBankAndAssignmentsInputs {
  int initialTab = 0;  // taken into 0..1; ignored in student mode
  bool studentMode = false;
  // The join box filled in: the signed-in student's name, and a code typed elsewhere, which is
  // joined as soon as the page has loaded.
  QString studentName;
  QString assignmentCode;
  // Makes the games page of a games challenge (the shell hands in the arena's).
  std::function<QWidget *(const AssignmentGamesLaunch &)> gamesPage;
};

// What the create dialog chose.
struct AssignmentChoice {
  QString title;
  AssignmentTaskType taskType = AssignmentTaskType::dictation;
  QString gradeId = QStringLiteral("prep3");
  int unitNumber = 1;
};

class TeacherBankAndAssignmentsPage : public QWidget {
  Q_OBJECT
 public:
  explicit TeacherBankAndAssignmentsPage(TeacherBankAndAssignmentsInputs inputs, QWidget *parent = nullptr);

  bool isLoading() const { return loading_; }
  bool isExtracting() const { return extractWait_.isRunning(); }
  CancellableWait &extractWait() { return extractWait_; }
  bool studentMode() const { return inputs_.studentMode; }
  int currentTab() const;
  const QString &teacherName() const { return teacherName_; }
  const QList<CustomTeacherQuestion> &bank() const { return bank_; }
  const QList<InteractiveAssignmentData> &assignments() const { return assignments_; }

  void showTab(int index);
  // The bank's changes, each saved at once.
  void addQuestion(const CustomTeacherQuestion &question);
  void removeQuestion(int index);
  QCoro::Task<> extractFromText(QString text);
  QCoro::Task<> exportBankPdf();
  QCoro::Task<> showAddQuestionDialog();
  QCoro::Task<> showExtractDialog();

  QCoro::Task<> createAssignment(AssignmentChoice choice);
  QCoro::Task<> showCreateAssignmentDialog();
  void copyAssignmentMessage(const InteractiveAssignmentData &assignment);
  QCoro::Task<> showResultsSheet(InteractiveAssignmentData assignment);
  // Opens the assignment's task screen and, in teacher mode, reads the cache again once it
  // is closed.
  QCoro::Task<> launchAssignment(InteractiveAssignmentData assignment, bool recordSubmission,
                                 std::optional<QString> studentName);
  QCoro::Task<> joinAssignmentByCode();
  // The assignment's results handed to the certificates studio on its honour board.
  static void openHonorBoard(const InteractiveAssignmentData &assignment);

  QLineEdit *codeField() const { return codeField_; }
  QLineEdit *nameField() const { return nameField_; }

 signals:
  void loaded();
  void bankChanged();
  void assignmentsChanged();
  void launched(QWidget *screen);

 private:
  QCoro::Task<> loadAll();
  void saveBank();
  void rebuildBankTab();
  void rebuildAssignmentsTab();
  void refreshBody();
  QWidget *codeBox(QWidget *parent);
  QWidget *assignmentCard(const InteractiveAssignmentData &assignment, QWidget *parent);
  void replaceAssignment(const InteractiveAssignmentData &assignment);
  void reloadLocalAssignments();

  TeacherBankAndAssignmentsInputs inputs_;
  bool loading_ = true;
  CancellableWait extractWait_;
  QString teacherName_;
  QList<CustomTeacherQuestion> bank_;
  QList<InteractiveAssignmentData> assignments_;

  IconTabBar *tabs_ = nullptr;
  QStackedWidget *body_ = nullptr;
  QStackedWidget *pages_ = nullptr;
  QVBoxLayout *bankColumn_ = nullptr;
  QVBoxLayout *assignmentsColumn_ = nullptr;
  QLineEdit *codeField_ = nullptr;
  QLineEdit *nameField_ = nullptr;
};
