// The fixture most teacher account tests start from: a fresh platform root with the embedded
// cloud installed and no teacher left signed in by an earlier test.
#pragma once
#include "platform/cloud/cloud_app.h"
#include "platform/core/platform_services.h"
#include "support/test_root.h"
#include "teacher_accounts/teacher_auth_service.h"

class TeacherCloudTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformServices services;
    Cloud::installInto(services);
    Platform::install(services);
    TeacherAuthService::resetForTesting();
  }
};
