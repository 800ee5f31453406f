#include "desktop_services.h"

#include "platform/cloud/cloud_app.h"

PlatformServices CreateDesktopServices() {
  PlatformServices services;
  Cloud::installInto(services);
  return services;
}
