// The sheet where a teacher signs in or creates an account: Google through the browser, or
// e-mail and password in one form that serves both. It closes itself with true once the
// account service has given a teacher profile.
#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "teacher_accounts/teacher_sign_in_actions.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TeacherLoginSheet : public QWidget {
  Q_OBJECT
 public:
  static constexpr int maxWidth = 480;
  using QWidget::show;

  // True after a sign-in or sign-up ended with a profile; false when the user dismissed it.
  static QCoro::Task<bool> show(QWidget *context, std::shared_ptr<TeacherSignInActions> actions);
  // With the teacher account service.
  static QCoro::Task<bool> show(QWidget *context);

  TeacherLoginSheet(std::shared_ptr<TeacherSignInActions> actions, std::function<void()> onSuccess,
                    QWidget *parent = nullptr);

  QString errorText() const { return error_; }
  bool isBusy() const { return busy_; }

 private:
  QWidget *buildHeader();
  QWidget *buildEntryButtons();
  QWidget *buildEmailForm();
  void refresh();
  bool validateForm();
  void setBusy(bool busy);
  void setError(const QString &text);
  QCoro::Task<> handleEmailAuth();
  QCoro::Task<> handleGoogleSignIn();
  QCoro::Task<> confirmSignUp(QString email);

  std::shared_ptr<TeacherSignInActions> actions_;
  std::function<void()> onSuccess_;
  bool busy_ = false;
  bool emailForm_ = false;
  bool signUp_ = false;
  QString error_;

  QLabel *errorBox_ = nullptr;
  QWidget *busyView_ = nullptr;
  QWidget *entryView_ = nullptr;
  QWidget *formView_ = nullptr;
  QWidget *nameRow_ = nullptr;
  QLineEdit *nameField_ = nullptr;
  QLineEdit *emailField_ = nullptr;
  QLineEdit *passwordField_ = nullptr;
  QLabel *nameMessage_ = nullptr;
  QLabel *emailMessage_ = nullptr;
  QLabel *passwordMessage_ = nullptr;
  QPushButton *mainButton_ = nullptr;
  QLabel *modePrompt_ = nullptr;
  QPushButton *modeLink_ = nullptr;
};
