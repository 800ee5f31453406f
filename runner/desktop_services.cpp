#include "desktop_services.h"

#include "platform/pdf/printing.h"

PlatformServices CreateDesktopServices() {
  PlatformServices services;
  services.printing = createQtPrinting();
  return services;
}
