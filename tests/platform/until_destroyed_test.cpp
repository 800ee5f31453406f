// Waiting for a pushed page to close: the wait ends once the object is destroyed, whether it is
// deleted at once or later from the event loop, and at once for an object already gone.
#include <gtest/gtest.h>

#include <QObject>
#include <QPointer>

#include "platform/core/detached_task.h"
#include "support/waits.h"

namespace {
QCoro::Task<> waitThenMark(QObject *object, bool *resumed) {
  co_await untilDestroyed(object);
  *resumed = true;
}
}  // namespace

TEST(UntilDestroyed, ResumesAfterTheObjectIsDestroyedEitherWay) {
  for (const bool deleteLater : {false, true}) {
    SCOPED_TRACE(deleteLater ? "deleteLater" : "delete");
    auto *object = new QObject;
    bool resumed = false;
    runDetached(waitThenMark(object, &resumed));
    runQueuedWork();
    EXPECT_FALSE(resumed);
    if (deleteLater)
      object->deleteLater();
    else
      delete object;
    EXPECT_TRUE(eventually([&] { return resumed; }));
  }
  bool resumed = false;
  runDetached(waitThenMark(nullptr, &resumed));
  EXPECT_TRUE(resumed);
}
