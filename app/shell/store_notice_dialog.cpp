#include "shell/store_notice_dialog.h"

#include <QTimer>
#include <QWidget>

#include "platform/cloud/cloud_app.h"
#include "platform/ui/snack_bar.h"
#include "services/unclaimed_account_values.h"
#include "shell/startup_notice_dialog.h"

namespace {
// Often enough that the user hears it soon after closing the other program; each look takes no
// time (the lock is tried, never waited for).
constexpr int kLockLookMs = 2000;
// Long enough to read a two-line sentence.
constexpr int kLockReleasedShownMs = 8000;

// While another program holds the store locked, the window looks now and then whether it let
// go, and says so once it has.
void followTheLock(QWidget *window) {
  auto *look = new QTimer(window);
  look->setInterval(kLockLookMs);
  QObject::connect(look, &QTimer::timeout, look, [look] {
    if (Cloud::app().storeStillLocked()) return;
    look->stop();
    look->deleteLater();
    SnackBar::show(StoreNotice::lockReleasedMessage(), SnackBarKind::success, kLockReleasedShownMs);
  });
  look->start();
}
}  // namespace

QCoro::Task<> showStoreNotice(QWidget *window) {
  const StoreNotice &notice = Cloud::app().storeNotice();
  if (notice.kind == StoreNotice::Kind::none || !window) co_return;
  if (notice.kind == StoreNotice::Kind::locked) followTheLock(window);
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
