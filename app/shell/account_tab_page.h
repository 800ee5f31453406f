// The account tab. Its teacher block is the way a teacher signs in or out: without a signed-in
// teacher one entry opens the sign-in sheet; with one, the profile row and the sign-out entry.
// The rest of the account page comes with its own screen.
#pragma once
#include <QWidget>

class QVBoxLayout;

class AccountTabPage : public QWidget {
  Q_OBJECT
 public:
  AccountTabPage(bool teacherNav, QWidget *parent = nullptr);
  // Shows the signed-in account's directory-name claim and its review state.
  void refreshClaimState();

 private:
  void rebuildTeacherBlock();
  QWidget *entry(const QString &title, const QString &subtitle, const QString &button, std::function<void()> action,
                 const QString &titleColor = {});

  QVBoxLayout *teacherBlock_ = nullptr;
};
