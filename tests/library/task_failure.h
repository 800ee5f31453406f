// The message a task fails with, or nullopt when it succeeds. The task is started inside the
// awaiting coroutine: a failed task must be awaited where it is made, or the wait never ends.
#pragma once
#include <QString>
#include <optional>

#include "support/coro.h"

template <typename Start>
QCoro::Task<std::optional<QString>> failureMessage(Start start) {
  try {
    co_await start();
  } catch (const std::exception &e) {
    co_return QString::fromUtf8(e.what());
  }
  co_return std::nullopt;
}

// failureOf([&] { return service.fetchPosts(true); })
template <typename Start>
std::optional<QString> failureOf(Start start) {
  return runTask(failureMessage(std::move(start)));
}
