#include "booking_screens/admin_treasury_entry.h"

#include <QPointer>

#include "booking/platform_payment_settings.h"
#include "booking_screens/admin_pin_dialog.h"
#include "booking_screens/platform_admin_treasury_page.h"
#include "platform/cloud/cloud_attempt.h"
#include "platform/core/detached_task.h"
#include "platform/ui/navigator.h"
#include "platform/ui/snack_bar.h"
#include "booking_screens/booking_screens_log.h"

namespace admin_treasury_entry {

QCoro::Task<bool> openAfterSecondCode(QWidget *host) {
  const QPointer<QWidget> self(host);
  auto expected = co_await cloud_attempt::run(lcBookingScreens(), platform_payment_settings::loadExpectedPin(),
                                              QStringLiteral("admin_treasury_entry openAfterSecondCode"));
  if (!self) co_return false;
  if (!expected) {
    SnackBar::show(QStringLiteral(u"تعذر قراءة إعدادات الخزينة: ") + expected.failure, SnackBarKind::error);
    co_return false;
  }
  if (!expected.value->isEmpty()) {
    const bool passed = co_await admin_pin_dialog::ask(self, *expected.value);
    if (!self || !passed) co_return false;
  }
  Navigator *navigator = Navigator::root();
  if (!navigator) co_return false;
  const QPointer<PlatformAdminTreasuryPage> treasury = new PlatformAdminTreasuryPage;
  navigator->push(treasury);
  co_await untilDestroyed(treasury.data());
  co_return true;
}

}  // namespace admin_treasury_entry
