// The branded booking profile of one bookable teacher: who the teacher is, four trust figures,
// the introduction video, the about, packages, schedules and verified reviews tabs, and the
// bottom bar with the starting price, the academy entry and the booking button. Every booking
// button opens the booking page's sheet over this page; the page closes once a request is sent
// and its sender goes on to follow it, so a sheet closed unsent leaves the profile where it was.
#pragma once
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

#include "booking/booking_teacher_entry.h"
#include "booking/verified_reviews.h"

class QVBoxLayout;

struct PelvanoTeacherProfileInputs {
  BookingTeacherEntry teacher;
  std::function<void(int packageIndex, const QString &slot, QWidget *profile)> book;
  std::function<void()> report;
  std::function<void(const QString &slug)> openPortal;
};

class PelvanoTeacherProfilePage : public QWidget {
  Q_OBJECT
 public:
  explicit PelvanoTeacherProfilePage(PelvanoTeacherProfileInputs inputs, QWidget *parent = nullptr);

  int selectedTab() const { return selectedTab_; }
  void selectTab(int index);
  bool isLoadingReviews() const { return loadingReviews_; }
  const QList<verified_reviews::Review> &reviews() const { return reviews_; }
  double shownAverage() const { return shownAverage_; }
  int shownCount() const { return shownCount_; }

  QCoro::Task<> loadReviews();
  QCoro::Task<> openVerifiedReviewDialog();
  void shareProfileLink();

 private:
  void rebuild();
  QWidget *header(const QColor &brand);
  QWidget *trustFigures(const QColor &brand);
  QWidget *videoCard(const QString &link);
  QWidget *tabRow(const QColor &brand);
  QWidget *sectionCard(const QString &title, const QColor &accent, QWidget *content);
  QWidget *aboutTab(const QColor &brand);
  QWidget *photoStrip(const QStringList &photos);
  QWidget *packagesTab(const QColor &brand);
  QWidget *schedulesTab(const QColor &brand);
  QWidget *reviewsTab();
  QWidget *packageCard(const QString &title, const QString &badge, const QString &price, const QStringList &features,
                       const QString &button, const QColor &color, int packageIndex);
  QWidget *bottomBar();
  void openBookingSheet(int packageIndex, const QString &slot);

  PelvanoTeacherProfileInputs inputs_;
  int selectedTab_ = 0;
  bool loadingReviews_ = true;
  QList<verified_reviews::Review> reviews_;
  double shownAverage_ = 0;
  int shownCount_ = 0;
  QVBoxLayout *body_ = nullptr;
};
