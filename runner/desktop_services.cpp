#include "desktop_services.h"

PlatformServices CreateDesktopServices() {
  PlatformServices services;
  return services;
}
