// The student's own requests on the device as records, read from the device's list.
#pragma once
#include <QCoroTask>
#include <QList>

#include "booking/my_booking.h"

namespace my_bookings {
// The stored list (see MyBookingsStore::loadLocal).
QList<MyBooking> loadLocal();
// The list refreshed from the teachers' documents (see MyBookingsStore::refresh).
QCoro::Task<QList<MyBooking>> refresh();
}  // namespace my_bookings
