// Runs a coroutine to completion from a plain test body, spinning the event loop.
#pragma once
#include <QCoroTask>

template <typename T>
T runTask(QCoro::Task<T> &&task) {
  return QCoro::waitFor(std::move(task));
}
inline void runTask(QCoro::Task<> &&task) { QCoro::waitFor(std::move(task)); }
