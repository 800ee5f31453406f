// A list pulled down past its top with the mouse, as a user fetches it again (the application
// must watch its presses: drag_scroll::install).
#pragma once
#include <QTest>
#include <QWidget>

#include "platform/ui/drag_scroll.h"

// Presses inside `pressed`, drags down in four steps past the pull's distance and lets go.
inline void pullDown(QWidget *pressed) {
  const QPoint from = pressed->mapToGlobal(pressed->rect().center());
  const QPoint to = from + QPoint(0, drag_scroll::pullPixels + 20);
  QTest::mousePress(pressed, Qt::LeftButton, {}, pressed->mapFromGlobal(from));
  for (int step = 1; step <= 4; ++step)
    QTest::mouseMove(pressed, pressed->mapFromGlobal(from + (to - from) * step / 4));
  QTest::mouseRelease(pressed, Qt::LeftButton, {}, pressed->mapFromGlobal(to));
}
