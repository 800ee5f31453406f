// The cloud backends every suite about the cloud runs on: the embedded one, and the online one
// talking to the tests' fake of the online service. A suite lists them with
// ON_EVERY_CLOUD_BACKEND; a new backend is one more entry in cloudBackends().
#pragma once
#include <gtest/gtest.h>

#include <QString>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/cloud/cloud_app.h"

struct CloudBackend {
  std::string name;
  std::function<std::shared_ptr<CloudApp>()> make;
};

std::vector<CloudBackend> cloudBackends();

inline void PrintTo(const CloudBackend &backend, std::ostream *out) { *out << backend.name; }

#define ON_EVERY_CLOUD_BACKEND(Fixture)                                           \
  INSTANTIATE_TEST_SUITE_P(Backends, Fixture, testing::ValuesIn(cloudBackends()), \
                           [](const testing::TestParamInfo<CloudBackend> &info) { return info.param.name; })

// Makes a new app of the backend the app's cloud (the platform's cloud slots), as the runner
// installs the one its settings name; the other installed services stay.
std::shared_ptr<CloudApp> installCloudBackend(const CloudBackend &backend);

// A fixture of an area's attack table that runs on every backend: it derives from the area's
// own fixture and from this, calls useBackend() once the area fixture is set up, and lists
// itself with ON_EVERY_CLOUD_BACKEND.
class OnEveryCloudBackend : public testing::WithParamInterface<CloudBackend> {
 protected:
  void useBackend() { installCloudBackend(GetParam()); }
};
