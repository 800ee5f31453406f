#include "shell/store_notice_dialog.h"

#include "platform/cloud/cloud_app.h"
#include "services/unclaimed_account_values.h"
#include "shell/startup_notice_dialog.h"

QCoro::Task<> showStoreNotice(QWidget *window) {
  const StoreNotice &notice = Cloud::app().storeNotice();
  if (notice.kind == StoreNotice::Kind::none || !window) co_return;
  // What this computer keeps for an account the fresh store does not have is not lost either.
  const QString kept = UnclaimedAccountValues::any()
                           ? QStringLiteral(
                                 u"ما يحفظه هذا الجهاز لحساب لم يُسترجع من المخزن القديم باقٍ كما هو ولم "
                                 u"يُحذف: عند تسجيل الدخول يُسأل الحساب إن كانت هذه البيانات له لتُنقل "
                                 u"إليه.")
                           : QString();
  co_await showStartupNotice(window, QStringLiteral("storeNotice"), QStringLiteral(u"مخزن بيانات التطبيق"),
                             notice.message(), notice.shownPath(), kept);
}
