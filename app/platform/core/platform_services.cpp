#include "platform/core/platform_services.h"

namespace {
PlatformServices &installed() {
  static PlatformServices s;
  return s;
}
}  // namespace

void Platform::install(PlatformServices services) { installed() = std::move(services); }

const PlatformServices &Platform::services() { return installed(); }

void Platform::resetForTesting() { installed() = PlatformServices{}; }
