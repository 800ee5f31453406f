// The student's and parent's booking page: the teachers who offer booking with search,
// grade, governorate and mode filters and three orders; the student's own bookings above them;
// and from there the quick booking, the details, the payment, the look-up and the report.
#pragma once
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

#include "booking/booking_teacher_entry.h"
#include "booking/my_booking.h"
#include "booking/platform_payment_settings.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class QVBoxLayout;
class ChoiceChips;

struct BookTeacherPageInputs {
  bool embedded = false;
  // The academy portal of a teacher with a student's code, and a teacher's public page; the
  // shell fills them.
  std::function<void(const QString &slug, const QString &code)> openAcademy;
  std::function<void(const QString &teacherName)> openTeacherPage;
};

class BookTeacherPage : public QWidget {
  Q_OBJECT
 public:
  explicit BookTeacherPage(BookTeacherPageInputs inputs = {}, QWidget *parent = nullptr);

  const QList<BookingTeacherEntry> &directory() const { return directory_; }
  // The signed-in account's own bookings (the device's for nobody signed in); a sign-in or a
  // sign-out loads the other account's list afresh.
  const QList<MyBooking> &myBookings() const { return myBookings_; }
  bool isLoading() const { return loading_; }
  booking_teacher::Filter &filter() { return filter_; }
  // Reads the directory and the bookings together, the way the refresh button and a pull of the
  // list do; ends when both have been read.
  QCoro::Task<> reload();
  void rebuild();

  // The sheet shows over host (this page when none); with closeHostAfterSending, following a
  // sent request also closes the host page when it is still on top, so the user lands here with
  // the new request in the bookings bar.
  void openQuickBookSheet(const BookingTeacherEntry &teacher, int packageIndex = 0, const QString &renewalCode = {},
                          const QString &slot = {}, QWidget *host = nullptr, bool closeHostAfterSending = false);
  // The teacher's branded booking profile, over this page.
  void openProfile(const BookingTeacherEntry &teacher);
  void openDetails(const MyBooking &booking);
  void openPayment(const MyBooking &booking);
  void openLookup();
  void openReport(const BookingTeacherEntry &teacher);

 private:
  QCoro::Task<> loadBookingTeachers();
  QCoro::Task<> loadAndRefreshMyBookings();
  std::function<void(const QList<MyBooking> &)> mergedBookingsShower(quint64 generation);
  void cancelBooking(const MyBooking &booking);
  void openPortal(const MyBooking &booking);
  void resetFilters();
  QWidget *filterPanel();

  BookTeacherPageInputs inputs_;
  booking_teacher::Filter filter_;
  QList<BookingTeacherEntry> directory_;
  QList<MyBooking> myBookings_;
  QString account_;                 // whose bookings myBookings_ are; empty for nobody
  quint64 bookingsGeneration_ = 0;  // the latest load of the bookings; an older one is dropped
  // The accounts last read; empty until a read succeeds.
  platform_payment_settings::Settings platformPayments_;
  bool loading_ = true;
  bool refreshing_ = false;
  bool listShown_ = false;  // the teachers are listed (not the loading, error or empty view)
  QString error_;
  QLineEdit *search_ = nullptr;
  QComboBox *grades_ = nullptr;
  QComboBox *governorates_ = nullptr;
  QToolButton *refreshButton_ = nullptr;
  QVBoxLayout *body_ = nullptr;
};
