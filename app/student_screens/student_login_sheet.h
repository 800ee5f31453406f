// The one form through which a student signs in or edits the profile: grade, name, optional
// governorate and parent phone, and three ways in (Google in the browser, e-mail and password,
// or a quick local profile by name). For a signed-in cloud account it edits that account.
#pragma once
#include <QCoroTask>
#include <QWidget>
#include <functional>

#include "services/grade_option.h"

class ChoiceChips;
class ErrorLine;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class StudentLoginSheet : public QWidget {
  Q_OBJECT
 public:
  static constexpr int maxWidth = 480;
  using QWidget::show;

  // True when the sheet closed after a successful sign-in or save; false otherwise.
  // startWithEmail opens it on the e-mail form (the first-run screen's e-mail button);
  // typedName, when not empty, is the name the first-run screen was given.
  static QCoro::Task<bool> show(QWidget *context, bool startWithEmail = false, QString typedName = {});

  explicit StudentLoginSheet(std::function<void()> onSuccess, QWidget *parent = nullptr);

  QString errorText() const { return error_; }
  bool isBusy() const { return busy_; }
  bool isEmailMode() const { return emailMode_; }
  const GradeOption &selectedGrade() const { return grade_; }

 private:
  QWidget *buildHeader();
  QWidget *buildEmailFields();
  QWidget *buildActions();
  void refresh();
  void setBusy(bool busy);
  void setError(const QString &text);
  // False, with the refusal shown, when the typed name is longer than a profile takes.
  // The name and the parent's number as typed can be kept; otherwise the reason is shown.
  bool typedDetailsFit();
  // False (with the reason shown) for a name another account holds or that speaks as the
  // platform: others read it beside the student's comments.
  QCoro::Task<bool> nameIsFree();
  QCoro::Task<> signInWithGoogle();
  QCoro::Task<> signInWithEmail();
  QCoro::Task<> quickSave();

  std::function<void()> onSuccess_;
  GradeOption grade_;
  bool cloudAccount_ = false;
  bool emailMode_ = false;
  bool newAccount_ = true;
  bool busy_ = false;
  QString error_;

  QComboBox *gradeChoice_ = nullptr;
  QLineEdit *name_ = nullptr;
  QLineEdit *governorate_ = nullptr;
  QLineEdit *parentPhone_ = nullptr;
  QLineEdit *email_ = nullptr;
  QLineEdit *password_ = nullptr;
  QWidget *emailFields_ = nullptr;
  ChoiceChips *accountChips_ = nullptr;
  ErrorLine *errorLabel_ = nullptr;
  QPushButton *saveButton_ = nullptr;
  QPushButton *googleButton_ = nullptr;
  QPushButton *emailEntry_ = nullptr;
  QPushButton *quickButton_ = nullptr;
  QPushButton *emailButton_ = nullptr;
  QPushButton *backToGoogle_ = nullptr;
};
