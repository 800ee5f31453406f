// One teacher's card in the booking directory: brand stripe, avatar, name and badges, tagline,
// place, mode and grades, the two price tiles, and the booking and profile buttons.
#pragma once
#include <QWidget>
#include <functional>

#include "booking/booking_teacher_entry.h"

struct BookingTeacherCardActions {
  std::function<void(int packageIndex)> book;
  std::function<void()> openProfile;
};

class BookingTeacherCard : public QWidget {
  Q_OBJECT
 public:
  BookingTeacherCard(const BookingTeacherEntry &teacher, BookingTeacherCardActions actions, QWidget *parent = nullptr);

 private:
  BookingTeacherCardActions actions_;
};
