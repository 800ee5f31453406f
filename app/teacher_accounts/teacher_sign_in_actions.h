// What the teacher sign-in sheet asks of the account service. The sheet holds no sign-in state
// itself, so screens and tests can give it any implementation.
#pragma once
#include <QCoroTask>
#include <QString>
#include <optional>

#include "teacher_accounts/teacher_profile.h"

class TeacherSignInActions {
 public:
  virtual ~TeacherSignInActions() = default;
  // None when the cloud gave no account; a failure is thrown with the cloud's error text.
  virtual QCoro::Task<std::optional<TeacherProfile>> signInWithEmail(QString email, QString password, bool signUp,
                                                                     std::optional<QString> displayName) = 0;
  // None when the browser sign-in was cancelled or chose no account.
  virtual QCoro::Task<std::optional<TeacherProfile>> signInWithGoogle() = 0;
};
