#include "support/test_root.h"

#include "platform/asset_bundle.h"
#include "platform/clock.h"
#include "platform/cloud/cloud_app.h"
#include "platform/cloud/cloud_rules.h"
#include "platform/config.h"
#include "platform/folders.h"
#include "platform/log.h"
#include "platform/platform_services.h"
#include "platform/preferences.h"
#include "shell/app_access_rules.h"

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
}

void TestRootEnvironment::SetUp() {
  dir_ = std::make_unique<QTemporaryDir>();
  Folders::setRootForTesting(dir_->path());
  Config::setForTesting(Json::object());
  installAppAccessRules();
}

void TestRootEnvironment::TearDown() {
  Preferences::resetForTesting();
  Cloud::resetForTesting();
  dir_.reset();
}

FreshRoot::FreshRoot() {
  ResetPlatformState();
  Folders::setRootForTesting(dir_.path());
}

FreshRoot::~FreshRoot() { ResetPlatformState(); }
