// The contract every cloud backend meets, written against the API only. A suite derives its
// fixture from CloudContract and lists the backends with ON_EVERY_CLOUD_BACKEND.
#pragma once
#include <gtest/gtest.h>

#include <QTest>
#include <functional>
#include <optional>

#include "platform/cloud/cloud_app.h"
#include "platform/cloud/cloud_rules.h"
#include "platform/core/http_client.h"
#include "support/cloud_backends.h"
#include "support/cloud_outcome.h"
#include "support/coro.h"
#include "support/open_rules.h"
#include "support/test_root.h"
#include "support/waits.h"

inline void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList &list, std::ostream *out) {
  *out << '[' << list.join(QStringLiteral(", ")).toStdString() << ']';
}

class CloudContract : public testing::TestWithParam<CloudBackend> {
 protected:
  // The contract is about the API, not the app's rules: every document and file is open, and
  // a suite about refusals restricts it further.
  void SetUp() override {
    CloudRules::install(openRulesForTesting());
    app_ = GetParam().make();
  }

  Documents &db() { return *app_->documents(); }
  Auth &auth() { return *app_->auth(); }
  Files &files() { return *app_->files(); }

  std::unique_ptr<FreshRoot> root_ = std::make_unique<FreshRoot>();
  std::shared_ptr<CloudApp> app_;
};

// Lets queued deliveries run, after the requests a backend has under way have answered.
inline void settle() {
  do {
    eventually([] { return HttpClient::activeRequests() == 0; });
    runQueuedWork();
  } while (HttpClient::activeRequests() > 0);
}
