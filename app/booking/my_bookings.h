// The student's own requests on the device as records, read from the device's list.
#pragma once
#include <QCoroTask>
#include <QList>
#include <functional>

#include "booking/my_booking.h"

namespace my_bookings {
// The stored list (see MyBookingsStore::loadLocal).
QList<MyBooking> loadLocal();
// The list refreshed from the teachers' documents (see MyBookingsStore::refresh); `merged` is
// told the merged list before the documents are read.
QCoro::Task<QList<MyBooking>> refresh(std::function<void(const QList<MyBooking> &)> merged = {});
}  // namespace my_bookings
