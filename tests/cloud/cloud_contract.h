// The contract every cloud backend meets, written against the API only. A suite derives its
// fixture from CloudContract and lists the backends with CLOUD_CONTRACT_BACKENDS; a new backend
// is one more entry in cloudBackends().
#pragma once
#include <gtest/gtest.h>

#include <QTest>
#include <functional>
#include <optional>

#include "platform/cloud/cloud_app.h"
#include "support/coro.h"
#include "support/test_root.h"
#include "support/waits.h"

struct CloudBackend {
  std::string name;
  std::function<std::shared_ptr<CloudApp>()> make;
};

std::vector<CloudBackend> cloudBackends();

inline void PrintTo(const CloudBackend &backend, std::ostream *out) { *out << backend.name; }
inline void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList &list, std::ostream *out) { *out << '[' << list.join(QStringLiteral(", ")).toStdString() << ']'; }

class CloudContract : public testing::TestWithParam<CloudBackend> {
 protected:
  void SetUp() override { app_ = GetParam().make(); }

  Documents &db() { return *app_->documents(); }
  Auth &auth() { return *app_->auth(); }
  Files &files() { return *app_->files(); }

  std::unique_ptr<FreshRoot> root_ = std::make_unique<FreshRoot>();
  std::shared_ptr<CloudApp> app_;
};

#define CLOUD_CONTRACT_BACKENDS(Fixture)                                 \
  INSTANTIATE_TEST_SUITE_P(Backends, Fixture, testing::ValuesIn(cloudBackends()), \
                           [](const testing::TestParamInfo<CloudBackend> &info) { return info.param.name; })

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

// Lets queued deliveries run.
inline void settle() { runQueuedWork(); }
