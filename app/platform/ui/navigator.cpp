#include "platform/ui/navigator.h"

#include <QPointer>

#include "platform/ui/snack_bar.h"

namespace {
QPointer<Navigator> &rootNavigator() {
  static QPointer<Navigator> navigator;
  return navigator;
}
}  // namespace

Navigator::Navigator(QWidget *parent) : QStackedWidget(parent) {
  connect(this, &QStackedWidget::currentChanged, this, [] { SnackBar::dismissStaying(); });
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
