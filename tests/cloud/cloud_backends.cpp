#include "cloud_contract.h"
#include "support/fake_firebase.h"

namespace {
// The online backend together with the fake it talks to: the fake lives as long as the app.
std::shared_ptr<CloudApp> onlineBackendOnFake() {
  struct Together {
    std::unique_ptr<FakeFirebase> fake = std::make_unique<FakeFirebase>();
    std::shared_ptr<CloudApp> app;
  };
  auto together = std::make_shared<Together>();
  together->app = CloudApp::initialize(together->fake->options());
  return std::shared_ptr<CloudApp>(together, together->app.get());
}
}  // namespace

std::vector<CloudBackend> cloudBackends() {
  return {
      {"Embedded", [] { return CloudApp::initialize(CloudOptions{.backend = QStringLiteral("embedded")}); }},
      {"Firebase", onlineBackendOnFake},
  };
}
