#include "platform/core/platform_services.h"

#include <utility>

namespace {
PlatformServices &installed() {
  static PlatformServices s;
  return s;
}
}  // namespace

void Platform::install(PlatformServices services) { installed() = std::move(services); }

const PlatformServices &Platform::services() { return installed(); }

PlatformServices Platform::uninstall() { return std::exchange(installed(), PlatformServices{}); }

void Platform::resetForTesting() { installed() = PlatformServices{}; }
