// The account tab, last of both tab sets: who is using the app, the theme, the role and the
// grade, sign-in, sign-out and deletion, saved files and notification settings, and the
// support entries. It follows the role, not the tabs shown, so a teacher previewing the
// student tabs still gets the teacher's page.
#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>

class QVBoxLayout;
class QScrollArea;
class LibraryShell;

// The student account services this page calls; whoever owns them installs them at start-up.
// A missing one leaves its entry without effect.
struct StudentAccountActions {
  std::function<QCoro::Task<>()> signOut;
  // True when the account is gone.
  std::function<QCoro::Task<bool>()> deleteAccount;
};

class AccountTabPage : public QWidget {
  Q_OBJECT
 public:
  AccountTabPage(bool teacherNav, LibraryShell *shell = nullptr, QWidget *parent = nullptr);

  static void setStudentAccountActions(StudentAccountActions actions);

 private:
  void rebuild();
  QWidget *headerCard();
  QList<QWidget *> teacherBlock();
  QList<QWidget *> studentBlock();
  QWidget *identityEntry();
  QWidget *themeSelector();

  bool teacherNav_;
  QPointer<LibraryShell> shell_;
  QScrollArea *scroll_ = nullptr;
  QVBoxLayout *list_ = nullptr;
};
