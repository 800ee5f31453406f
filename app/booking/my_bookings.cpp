#include "booking/my_bookings.h"

#include "booking/my_bookings_store.h"

namespace my_bookings {
QList<MyBooking> loadLocal() { return MyBooking::fromMaps(MyBookingsStore::loadLocal()); }

QCoro::Task<QList<MyBooking>> refresh() { co_return MyBooking::fromMaps(co_await MyBookingsStore::refresh()); }
}  // namespace my_bookings
