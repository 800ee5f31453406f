// After a few good moments (a finished download) the app asks once or twice for a five-star
// rating, and opens its store page on request. Its state is two preferences,
// "app_action_count" and "app_already_rated".
#pragma once
#include <QCoroTask>

class QWidget;

class AppRatingService {
 public:
  // Counts one positive action; the prompt shows after the 2nd and the 6th, over context.
  static QCoro::Task<> recordPositiveAction(QWidget *context);
  // Shows the prompt at once and returns.
  static void showRatingDialog(QWidget *context);
  // The maker's download page; else the store app's link; else the store's web page.
  static QCoro::Task<> openPlayStore();
};
