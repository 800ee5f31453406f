#include "shell/account_actions.h"

#include <QWidget>

#include "platform/ui/dialog_helper.h"
#include "platform/ui/navigator.h"
#include "platform/ui/snack_bar.h"
#include "shell/account_tab_page.h"
#include "shell/library_shell.h"
#include "shell/onboarding_role_selection_page.h"
#include "services/user_role_service.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "shell/shell_log.h"

namespace {
const char16_t *kDeleteFailed = u"تعذر حذف الحساب حالياً، يرجى تسجيل الخروج وإعادة الدخول ثم المحاولة مجدداً";

QCoro::Task<bool> ask(QPointer<QWidget> page, const QString &title, const QString &text, const QString &yes) {
  if (!page) co_return false;
  co_return co_await DialogHelper::confirm(page, title, text, yes, true);
}
}  // namespace

namespace account_actions {

QCoro::Task<> navigateToRoleSelectionAfterLogout() {
  co_await UserRoleService::resetOnboarding();
  co_await UserRoleService::setRole(UserRole::student);
  Navigator *nav = Navigator::root();
  if (!nav) co_return;
  QPointer<Navigator> root(nav);
  nav->replaceRoot(new OnboardingRoleSelectionPage([root] {
    if (root) root->replaceRoot(new LibraryShell);
  }));
}

QCoro::Task<> confirmTeacherSignOut(QPointer<QWidget> page) {
  if (!co_await ask(
          page, QStringLiteral(u"تسجيل الخروج من حساب المعلم"),
          QStringLiteral(u"هل تريد تسجيل الخروج من حسابك الحالي كمعلم؟ يمكنك تسجيل الدخول مرة أخرى في أي وقت."),
          QStringLiteral(u"تسجيل الخروج")))
    co_return;
  try {
    co_await TeacherAuthService::signOut();
  } catch (const std::exception &e) {
    qCWarning(lcShell).noquote() << "AccountActions.signOut error:" << QString::fromUtf8(e.what())
                                 << "(shown: sign-out failed, try again)";
    SnackBar::show(QStringLiteral(u"تعذر تسجيل الخروج، حاول مرة أخرى"), SnackBarKind::error);
    co_return;
  }
  if (page) co_await navigateToRoleSelectionAfterLogout();
}

QCoro::Task<> confirmTeacherDeleteAccount(QPointer<QWidget> page) {
  if (!co_await ask(page, QStringLiteral(u"حذف الحساب نهائياً"),
                    QStringLiteral(
                        u"سيتم حذف حساب المعلم وملفك الشخصي نهائياً ولا يمكن التراجع عن هذا الإجراء. هل تريد المتابعة؟"),
                    QStringLiteral(u"حذف نهائي")))
    co_return;
  bool deleted = false;
  try {
    deleted = co_await TeacherAuthService::deleteAccount();
  } catch (const std::exception &e) {
    // Told below: a deletion that did not happen says so, the account stays.
    qCWarning(lcShell).noquote() << "AccountActions.deleteAccount error:" << QString::fromUtf8(e.what())
                                 << "(shown: the account was not deleted)";
  }
  if (!page) co_return;
  if (deleted) {
    co_await navigateToRoleSelectionAfterLogout();
  } else {
    SnackBar::show(QString::fromUtf16(kDeleteFailed), SnackBarKind::error, 4000);
  }
}

QCoro::Task<> confirmStudentSignOut(QPointer<QWidget> page, const StudentAccountActions &actions) {
  const auto signOut = actions.signOut;
  if (!co_await ask(page, QStringLiteral(u"تسجيل الخروج من حساب الطالب"),
                    QStringLiteral(u"هل تريد تسجيل الخروج من حساب الطالب على هذا الجهاز؟"),
                    QStringLiteral(u"تسجيل الخروج")))
    co_return;
  if (signOut) co_await signOut();
  if (page) co_await navigateToRoleSelectionAfterLogout();
}

QCoro::Task<> confirmStudentDeleteAccount(QPointer<QWidget> page, const StudentAccountActions &actions) {
  const auto remove = actions.deleteAccount;
  if (!co_await ask(
          page, QStringLiteral(u"حذف حساب الطالب نهائياً"),
          QStringLiteral(
              u"سيتم حذف حساب الطالب وجميع بياناته السحابية نهائياً ولا يمكن التراجع عن هذا الإجراء. هل تريد المتابعة؟"),
          QStringLiteral(u"حذف نهائي")))
    co_return;
  bool deleted = false;
  try {
    if (remove) deleted = co_await remove();
  } catch (const std::exception &e) {
    // Told below: a deletion that did not happen says so, the account stays.
    qCWarning(lcShell).noquote() << "AccountActions.deleteAccount error:" << QString::fromUtf8(e.what())
                                 << "(shown: the account was not deleted)";
  }
  if (!page) co_return;
  if (deleted) {
    co_await navigateToRoleSelectionAfterLogout();
  } else {
    SnackBar::show(QString::fromUtf16(kDeleteFailed), SnackBarKind::error, 4000);
  }
}

}  // namespace account_actions
