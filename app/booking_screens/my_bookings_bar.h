// The student's bookings at the top of the booking page: a row per booking (the first six of
// the list) tinted in its state's colour with its status line, its action and its progress; or,
// with no booking yet, the way to track one by its reference.
#pragma once
#include <QList>
#include <QWidget>
#include <functional>

#include "platform/core/json.h"

struct MyBookingsBarActions {
  std::function<void(const Json &)> openDetails;
  std::function<void(const Json &)> pay;
  std::function<void(const Json &)> openPortal;
  std::function<void()> lookup;
  std::function<void()> refresh;
};

class MyBookingsBar : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kShownRows = 6;
  MyBookingsBar(const QList<Json> &bookings, bool refreshing, MyBookingsBarActions actions, QWidget *parent = nullptr);

 private:
  QWidget *row(const Json &booking);
  MyBookingsBarActions actions_;
};
