#include "booking/my_bookings.h"

#include "booking/my_bookings_store.h"

namespace my_bookings {
QList<MyBooking> loadLocal() { return MyBooking::fromMaps(MyBookingsStore::loadLocal()); }

namespace {
// Made outside the coroutine, so that its frame holds no closure type.
std::function<void(const QList<Json> &)> asRecords(std::function<void(const QList<MyBooking> &)> merged) {
  if (!merged) return {};
  return [merged](const QList<Json> &list) { merged(MyBooking::fromMaps(list)); };
}
}  // namespace

QCoro::Task<QList<MyBooking>> refresh(std::function<void(const QList<MyBooking> &)> merged) {
  co_return MyBooking::fromMaps(co_await MyBookingsStore::refresh(asRecords(std::move(merged))));
}
}  // namespace my_bookings
