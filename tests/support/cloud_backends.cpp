#include "support/cloud_backends.h"

#include "platform/core/platform_services.h"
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

std::shared_ptr<CloudApp> installCloudBackend(const CloudBackend &backend) {
  PlatformServices services = Platform::services();
  std::shared_ptr<CloudApp> app = backend.make();
  services.cloudCore = app;
  services.cloudDatabase = app->documents();
  services.cloudAuth = app->auth();
  services.cloudStorage = app->files();
  Platform::install(services);
  return app;
}
