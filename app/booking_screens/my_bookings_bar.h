// The student's bookings at the top of the booking page: a row per booking (the first six of
// the list) tinted in its state's colour with its status line, its action and its progress; or,
// with no booking yet, the way to track one by its reference.
#pragma once
#include <QList>
#include <QWidget>
#include <functional>

#include "booking/my_booking.h"

struct MyBookingsBarActions {
  std::function<void(const MyBooking &)> openDetails;
  std::function<void(const MyBooking &)> pay;
  std::function<void(const MyBooking &)> openPortal;
  std::function<void()> lookup;
  std::function<void()> refresh;
};

class MyBookingsBar : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kShownRows = 6;
  MyBookingsBar(const QList<MyBooking> &bookings, bool refreshing, MyBookingsBarActions actions,
                QWidget *parent = nullptr);

 private:
  QWidget *row(const MyBooking &booking);
  MyBookingsBarActions actions_;
};
