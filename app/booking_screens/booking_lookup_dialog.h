// The look-up of a booking by its reference ("BK-" and six characters): a booking made on the
// web or another computer joins the device's bookings with its teacher and status.
#pragma once
#include <QCoroTask>
#include <QDialog>
#include <QStringList>
#include <optional>

#include "booking/my_booking.h"

class QLabel;
class QLineEdit;
class QPushButton;

class BookingLookupDialog : public QDialog {
  Q_OBJECT
 public:
  // directoryUids: the booking page's teachers, under whom a booking without its public record
  // is looked for.
  explicit BookingLookupDialog(QStringList directoryUids = {}, QWidget *parent = nullptr);
  // The entry added to the device's bookings; none when the dialog closed without one.
  static QCoro::Task<std::optional<MyBooking>> ask(QWidget *parent, QStringList directoryUids = {});

 private:
  void search();

  QStringList directoryUids_;
  QLineEdit *field_ = nullptr;
  QLabel *error_ = nullptr;
  QPushButton *search_ = nullptr;
  QPushButton *close_ = nullptr;
  bool searching_ = false;
};
