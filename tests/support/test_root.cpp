#include "support/test_root.h"

#include "platform/core/asset_bundle.h"
#include "platform/core/clock.h"
#include "platform/cloud/cloud_app.h"
#include "platform/cloud/cloud_retry.h"
#include "platform/cloud/cloud_rules.h"
#include "platform/cloud/firebase_transport.h"
#include "platform/core/config.h"
#include "platform/core/folders.h"
#include "platform/core/log.h"
#include "platform/core/platform_services.h"
#include "platform/core/preferences.h"
#include "shell/app_access_rules.h"
#include "support/waits.h"

namespace {
// The online backend's waits between attempts take a random share of their delay: fixed here,
// so no test depends on chance.
void fixRetryWaits() {
  cloud_retry::setRandomForTesting([] { return 0.0; });
}
}  // namespace

void ResetPlatformState() {
  Preferences::resetForTesting();
  Clock::resetForTesting();
  Config::setForTesting(Json::object());
  Platform::resetForTesting();
  Cloud::resetForTesting();
  // The app's own rules, as start-up installs them: a test meets the refusals a user would.
  CloudRules::resetForTesting();
  installAppAccessRules();
  logging::setSinkForTesting(nullptr);
  fixRetryWaits();
}

void TestRootEnvironment::SetUp() {
  dir_ = std::make_unique<QTemporaryDir>();
  Folders::setRootForTesting(dir_->path());
  Config::setForTesting(Json::object());
  installAppAccessRules();
  fixRetryWaits();
}

void TestRootEnvironment::TearDown() {
  // Every commit of several documents the app's rules allowed is one the rules tool measured
  // against the online service's limits (see CloudRuleSet::batch).
  const QStringList unmeasured = CloudRules::takeUnmeasuredCommits();
  EXPECT_TRUE(unmeasured.isEmpty()) << "commits no named batch holds:\n"
                                    << unmeasured.join(QLatin1Char('\n')).toStdString();
  // Every query the app's rules allowed has the composite index it needs online declared beside
  // them (see CloudRuleSet::index), so the shipped "firestore.indexes.json" holds it.
  const QStringList unindexed = CloudRules::takeUnindexedQueries();
  EXPECT_TRUE(unindexed.isEmpty()) << "indexes the queries need and the rules do not declare:\n"
                                   << unindexed.join(QLatin1Char('\n')).toStdString();
  Preferences::resetForTesting();
  Cloud::resetForTesting();
  // A live list's poll may be waiting to send again when the last test ends: it runs out (its
  // service is gone) before the program does, so nothing is left suspended.
  EXPECT_TRUE(eventually([] { return firebase_transport::callsUnderWay() == 0; }));
  dir_.reset();
}

FreshRoot::FreshRoot() {
  ResetPlatformState();
  Folders::setRootForTesting(dir_.path());
}

FreshRoot::~FreshRoot() { ResetPlatformState(); }
