// Waits for a task to finish, so that a modal that never resolves fails its test instead of
// hanging the whole run.
#pragma once
#include <QCoroTask>
#include <QTest>

template <typename T>
bool settles(const QCoro::Task<T> &task, int timeoutMs = 2000) {
  return QTest::qWaitFor([&] { return task.isReady(); }, timeoutMs);
}
