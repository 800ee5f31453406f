// Installs an event filter on the whole application once: a second call (the shell and a test
// both setting up the kit) finds the filter in place and adds none.
#pragma once
#include <QApplication>
#include <QPointer>

template <class Filter>
void installAppWideFilterOnce(QApplication &app) {
  static QPointer<Filter> filter;
  if (filter) return;
  filter = new Filter(&app);
  app.installEventFilter(filter);
}
