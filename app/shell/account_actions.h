// The account page's sign-out and deletion, each behind its confirmation, and the restart at
// the role choice after them.
#pragma once
#include <QCoroTask>
#include <QPointer>

class QWidget;
struct StudentAccountActions;

namespace account_actions {
QCoro::Task<> confirmTeacherSignOut(QPointer<QWidget> page);
QCoro::Task<> confirmTeacherDeleteAccount(QPointer<QWidget> page);
QCoro::Task<> confirmStudentSignOut(QPointer<QWidget> page, const StudentAccountActions &actions);
QCoro::Task<> confirmStudentDeleteAccount(QPointer<QWidget> page, const StudentAccountActions &actions);
// Onboarding not done, role "student", and the role choice as the only screen; finishing it
// opens a fresh home shell.
QCoro::Task<> navigateToRoleSelectionAfterLogout();
}  // namespace account_actions
