// The two chooser sheets of the tools hub. Each entry closes its sheet before the next screen
// or sheet opens, so the next one never lands under a closing sheet.
#include "shell/chooser_sheet.h"
#include "shell/library_shell.h"
#include "shell/screen_openers.h"

QCoro::Task<> ShellScreenOpeners::showStudyAndFocusChooserSheet() {
  QPointer<LibraryShell> shell = shell_;
  const QList<ChooserEntry> entries = {
      {QStringLiteral(u"خطط المذاكرة ومسارات التأسيس"), QStringLiteral(u"جداول المراجعة النهائية ومسارات الإنجاز")},
      {QStringLiteral(u"مؤقت التركيز (بومودورو)"), QStringLiteral(u"جلسات تركيز 25 دقيقة ومتابعة الإنجاز اليومي")}};
  const std::optional<int> picked =
      co_await ChooserSheet::show(shell, QStringLiteral(u"تنظيم المذاكرة والتركيز"), entries);
  if (!picked || !shell) co_return;
  ShellScreenOpeners &openers = shell->openers();
  if (*picked == 0) openers.openStudyPlannersPage();
  if (*picked == 1) openers.openStudyTimerPage();
}

QCoro::Task<> ShellScreenOpeners::showCodeEntryChooserSheet() {
  QPointer<LibraryShell> shell = shell_;
  const QList<ChooserEntry> entries = {
      {QStringLiteral(u"دخول أكاديمية معلمي (تطبيق المستر)"),
       QStringLiteral(u"الألعاب، القاموس، حضورك، درجاتك، ومذكرات صفك مع معلمك")},
      {QStringLiteral(u"احجز مع معلم إنجليزية (المتاحون للحجز)"),
       QStringLiteral(u"اختر صفك ومحافظتك واحجز حصة أونلاين أو بالسنتر في خطوة واحدة")},
      {QStringLiteral(u"دخول اختبار إلكتروني بكود"), QStringLiteral(u"حل اختبار المعلم والتنافس في لوحة الأوائل")},
      {QStringLiteral(u"دخول واجب تسميع أو تحدي لعبة بكود"), QStringLiteral(u"أدخل اسمك وكود الواجب من معلمك")}};
  const std::optional<int> picked =
      co_await ChooserSheet::show(shell, QStringLiteral(u"دخول سريع بكود المعلم"), entries);
  if (!picked || !shell) co_return;
  ShellScreenOpeners &openers = shell->openers();
  switch (*picked) {
    case 0:
      openers.openTeacherAcademyPortal();
      break;
    case 1:
      openers.openBookTeacherPage();
      break;
    case 2:
      openers.showOnlineExamJoinByCodeSheet();
      break;
    case 3:
      openers.openTeacherBankAndAssignmentsPage();
      break;
    default:
      break;
  }
}
