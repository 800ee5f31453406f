// Points the app's folders at a temporary root. The environment gives one root to the whole
// executable; FreshRoot gives a test its own, empty one.
#pragma once
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

class TestRootEnvironment : public testing::Environment {
 public:
  void SetUp() override;
  void TearDown() override;

 private:
  std::unique_ptr<QTemporaryDir> dir_;
};

// Resets every platform service and roots the folders in a new temporary folder.
class FreshRoot {
 public:
  FreshRoot();
  ~FreshRoot();
  QString path() const { return dir_.path(); }

 private:
  QTemporaryDir dir_;
};

// Base fixture for tests that touch folders, preferences, clock or config.
class PlatformTest : public testing::Test {
 protected:
  std::unique_ptr<FreshRoot> root_ = std::make_unique<FreshRoot>();
};

// Resets the process-wide platform state (preferences, clock, config, installed services).
void ResetPlatformState();
