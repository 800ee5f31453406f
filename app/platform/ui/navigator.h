// A stack of pages: the root navigator holds the app's screens, and screens may hold their own
// nested stacks. A pushed page belongs to the navigator; a popped one is deleted later, so a
// page may pop itself from its own slot.
#pragma once
#include <QCoroTask>
#include <QStackedWidget>
#include <functional>

#include "platform/core/observable.h"

class Navigator : public QStackedWidget {
  Q_OBJECT

 public:
  explicit Navigator(QWidget *parent = nullptr);
  ~Navigator() override;

  // The process-wide root navigator, set by the shell; null before that or after it died.
  static Navigator *root();
  static void setRoot(Navigator *navigator);

  void push(QWidget *page);
  // Removes the top page; false (and nothing happens) when only the root page is left.
  bool pop();
  // Removes every page above the root page.
  void popToRoot();
  // Makes page the only page, dropping the whole stack (splash to home, sign-out).
  void replaceRoot(QWidget *page);

  // A page holding work that leaving would drop asks first: the check answers true to leave.
  // It lives as long as the page.
  using LeaveCheck = std::function<QCoro::Task<bool>()>;
  static void setLeaveCheck(QWidget *page, LeaveCheck check);
  // The user's way back (Esc, the back buttons): pops the top page once its leave check, if it
  // has one, agrees. True when the page was popped.
  QCoro::Task<bool> popAsking();
  // popAsking started without waiting for it (a key or a button).
  void goBack();

  QWidget *current() const;
  int depth() const;

  // True while there is a page to go back to.
  Observable<bool> canGoBack;

 private:
  void removePage(QWidget *page);
  void updateCanGoBack();
};
