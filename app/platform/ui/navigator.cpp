#include "platform/ui/navigator.h"

#include <QPointer>

#include "platform/core/detached_task.h"
#include "platform/ui/snack_bar.h"

// A page's leave check, owned by the page. Not in an anonymous namespace: the asking pop's
// coroutine frame holds a pointer to it.
class NavigatorLeaveCheckHolder : public QObject {
  Q_OBJECT

 public:
  NavigatorLeaveCheckHolder(QWidget *page, Navigator::LeaveCheck check) : QObject(page), check(std::move(check)) {
    setObjectName(QStringLiteral("navigatorLeaveCheck"));
  }
  Navigator::LeaveCheck check;
};

namespace {

QPointer<Navigator> &rootNavigator() {
  static QPointer<Navigator> navigator;
  return navigator;
}
}  // namespace

Navigator::Navigator(QWidget *parent) : QStackedWidget(parent) {
  connect(this, &QStackedWidget::currentChanged, this, [] { SnackBar::dismissBarWithAction(); });
}

Navigator::~Navigator() = default;

Navigator *Navigator::root() { return rootNavigator(); }

void Navigator::setRoot(Navigator *navigator) { rootNavigator() = navigator; }

void Navigator::push(QWidget *page) {
  if (!page) return;
  addWidget(page);
  setCurrentWidget(page);
  // Keyboard focus moves with the page, so its shortcuts and fields work at once.
  page->setFocus();
  updateCanGoBack();
}

bool Navigator::pop() {
  if (count() < 2) return false;
  removePage(widget(count() - 1));
  setCurrentIndex(count() - 1);
  updateCanGoBack();
  return true;
}

void Navigator::setLeaveCheck(QWidget *page, LeaveCheck check) {
  if (!page) return;
  delete page->findChild<NavigatorLeaveCheckHolder *>(QStringLiteral("navigatorLeaveCheck"),
                                                      Qt::FindDirectChildrenOnly);
  if (check) new NavigatorLeaveCheckHolder(page, std::move(check));
}

QCoro::Task<bool> Navigator::popAsking() {
  if (count() < 2) co_return false;
  QPointer<QWidget> page = widget(count() - 1);
  QPointer<Navigator> self(this);
  if (auto *holder = page->findChild<NavigatorLeaveCheckHolder *>(QStringLiteral("navigatorLeaveCheck"),
                                                                  Qt::FindDirectChildrenOnly)) {
    const LeaveCheck check = holder->check;
    const bool leave = co_await check();
    if (!leave || !self || !page) co_return false;
  }
  // Only the page that was asked about is popped, and only while it is still on top.
  if (self->count() < 2 || self->widget(self->count() - 1) != page) co_return false;
  co_return self->pop();
}

void Navigator::goBack() {
  runDetached([](QPointer<Navigator> navigator) -> QCoro::Task<> {
    if (navigator) co_await navigator->popAsking();
  }(QPointer<Navigator>(this)));
}

void Navigator::popToRoot() {
  while (count() > 1) removePage(widget(count() - 1));
  setCurrentIndex(count() - 1);
  updateCanGoBack();
}

void Navigator::replaceRoot(QWidget *page) {
  while (count() > 0) removePage(widget(count() - 1));
  push(page);
  updateCanGoBack();
}

QWidget *Navigator::current() const { return currentWidget(); }

int Navigator::depth() const { return count(); }

void Navigator::removePage(QWidget *page) {
  removeWidget(page);
  page->hide();
  // Later, because the page may be the one asking to be popped, mid-way through its own slot.
  page->deleteLater();
}

void Navigator::updateCanGoBack() { canGoBack.set(count() > 1); }

#include "moc_navigator.cpp"

#include "navigator.moc"
