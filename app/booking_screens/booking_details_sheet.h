// The details of one of the student's bookings: progress, package, slot, cost, the teacher's
// notes and, when confirmed, the code with its validity; the actions that fit its state come
// back to the page that opened it.
#pragma once
#include <QCoroTask>
#include <QWidget>

#include "booking/my_booking.h"

enum class BookingDetailsAction { none, pay, cancel, openPortal, renew };

class BookingDetailsSheet : public QWidget {
  Q_OBJECT
 public:
  explicit BookingDetailsSheet(const MyBooking &booking, QWidget *parent = nullptr);
  static QCoro::Task<BookingDetailsAction> show(QWidget *host, MyBooking booking);
};
