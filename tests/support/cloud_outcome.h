// Awaiting cloud tasks from a plain test body: the value, or the CloudError the task failed
// with, so a failure ends the wait instead of leaving the event loop running.
#pragma once
#include <gtest/gtest.h>

#include <optional>

#include "platform/cloud/cloud_error.h"
#include "platform/core/user_facing_error.h"
#include "support/coro.h"

// The outcome of a task: its value, or the CloudError it failed with. An exception must not
// leave a task unawaited, or the waiting event loop would never end.
template <typename T>
struct Outcome {
  std::optional<T> value;
  std::optional<CloudError> error;
};

template <typename T>
QCoro::Task<Outcome<T>> capture(QCoro::Task<T> task) {
  Outcome<T> outcome;
  try {
    outcome.value = co_await std::move(task);
  } catch (const CloudError &e) {
    outcome.error = e;
  }
  co_return outcome;
}

inline QCoro::Task<Outcome<bool>> capture(QCoro::Task<> task) {
  Outcome<bool> outcome;
  try {
    co_await std::move(task);
    outcome.value = true;
  } catch (const CloudError &e) {
    outcome.error = e;
  }
  co_return outcome;
}

// Awaits a task that must succeed; a failure fails the test and gives an empty value.
template <typename T>
T await(QCoro::Task<T> &&task) {
  Outcome<T> outcome = runTask(capture(std::move(task)));
  if (outcome.error) ADD_FAILURE() << outcome.error->what();
  return outcome.value ? std::move(*outcome.value) : T{};
}

inline void await(QCoro::Task<> &&task) {
  Outcome<bool> outcome = runTask(capture(std::move(task)));
  if (outcome.error) ADD_FAILURE() << outcome.error->what();
}

// The code a task fails with; empty when it succeeds.
template <typename T>
QString failureCode(QCoro::Task<T> &&task) {
  auto outcome = runTask(capture(std::move(task)));
  return outcome.error ? outcome.error->code() : QString();
}

// The sentence a task is refused with for its user (a UserFacingError); empty when it succeeds.
template <typename T>
QCoro::Task<QString> refusalSentence(QCoro::Task<T> task) {
  try {
    co_await std::move(task);
  } catch (const UserFacingError &e) {
    co_return e.sentence();
  }
  co_return QString();
}
