#include "cloud_contract.h"

std::vector<CloudBackend> cloudBackends() {
  return {
      {"Embedded", [] { return CloudApp::initialize(CloudOptions{.backend = QStringLiteral("embedded")}); }},
  };
}
