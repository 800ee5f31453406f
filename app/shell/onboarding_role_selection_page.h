// The first-run screen: the user says whether they are a student or a teacher; a student then
// picks a grade and signs in or starts at once with a local profile, a teacher signs in with
// Google or later. Every path ends with the role stored and the onboarding marked done, then
// calls the completion callback its opener gave it (the splash: replace it by the home screen).
#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "services/grade_option.h"

class GradeOptionTile;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;

// How the screen reaches the student and teacher account services. Whoever owns those services
// installs them once at start-up; a path whose hook is missing is offered disabled, except the
// quick start, which then stores the role and grade itself.
struct OnboardingAccountHooks {
  // The current student's name, to prefill the name field.
  std::function<QString()> currentStudentName;
  // Stores a local student profile, completes the onboarding as a student and stores the grade.
  std::function<QCoro::Task<>(GradeOption grade, QString name)> saveQuickStudentProfile;
  // Google sign-in of a student: true when a profile came back, false when cancelled; throws
  // (std::exception) when it fails.
  std::function<QCoro::Task<bool>(QString name, GradeOption grade)> studentGoogleSignIn;
  // The student e-mail sign-in sheet over context, with the name typed on this screen: true
  // when the student signed in.
  std::function<QCoro::Task<bool>(QWidget *context, QString name)> showStudentLoginSheet;
  // Google sign-in of a teacher, which sets the role to "teacher" before it signs in: true when
  // a profile came back, false when cancelled; throws (std::exception) when it fails.
  std::function<QCoro::Task<bool>()> teacherGoogleSignIn;
};

class OnboardingRoleSelectionPage : public QWidget {
  Q_OBJECT

 public:
  enum Step { roleChoice = 0, studentGrade = 1, teacherWelcome = 2 };

  explicit OnboardingRoleSelectionPage(std::function<void()> onCompleted, QWidget *parent = nullptr);

  static void setAccountHooks(OnboardingAccountHooks hooks);
  static const OnboardingAccountHooks &accountHooks();

  int step() const { return step_; }
  const GradeOption &selectedGrade() const { return selectedGrade_; }
  bool isBusy() const { return busy_; }

 protected:
  void changeEvent(QEvent *event) override;

 private:
  void build();
  QWidget *buildTopBar();
  QWidget *buildRoleStep();
  QWidget *buildStudentStep();
  QWidget *buildTeacherStep();
  void setStep(int step);
  void setBusy(bool busy);
  void selectGrade(const GradeOption &option);
  void refreshLabels();
  void complete();

  void onRoleCardSelected(UserRole role);
  QCoro::Task<> finishAsStudent(bool signInWithGoogle);
  QCoro::Task<> openStudentEmailSheet();
  QCoro::Task<> finishAsTeacher(bool withGoogle);
  static QCoro::Task<> finishTeacherLater(QPointer<OnboardingRoleSelectionPage> page);

  std::function<void()> onCompleted_;
  int step_ = roleChoice;
  GradeOption selectedGrade_;
  QString name_;
  bool busy_ = false;
  bool dark_ = false;

  QWidget *root_ = nullptr;
  QToolButton *back_ = nullptr;
  QPushButton *skip_ = nullptr;
  QStackedWidget *steps_ = nullptr;
  QLineEdit *nameField_ = nullptr;
  QList<GradeOptionTile *> gradeTiles_;
  QPushButton *studentGoogle_ = nullptr;
  QPushButton *studentEmail_ = nullptr;
  QPushButton *studentQuick_ = nullptr;
  QPushButton *teacherGoogle_ = nullptr;
  QPushButton *teacherLater_ = nullptr;
};
