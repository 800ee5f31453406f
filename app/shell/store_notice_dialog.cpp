#include "shell/store_notice_dialog.h"

#include "platform/cloud/cloud_app.h"
#include "shell/startup_notice_dialog.h"

QCoro::Task<> showStoreNotice(QWidget *window) {
  const StoreNotice &notice = Cloud::app().storeNotice();
  if (notice.kind == StoreNotice::Kind::none || !window) co_return;
  co_await showStartupNotice(window, QStringLiteral("storeNotice"), QStringLiteral(u"مخزن بيانات التطبيق"),
                             notice.message(), notice.shownPath());
}
