// A task that fails with the given error when awaited, for operations refused before they
// reach a backend (an invalid id, no signed-in user).
#pragma once
#include <QCoroTask>

#include "platform/cloud/cloud_error.h"

template <typename T = void>
QCoro::Task<T> failedTask(CloudError error) {
  throw error;
  if constexpr (std::is_void_v<T>) {
    co_return;
  } else {
    co_return T{};
  }
}
