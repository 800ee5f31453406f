// Creates the platform services of a desktop run, in the runner's fixed order: audio
// playback, file selector, cloud core, cloud database, cloud authentication, cloud storage,
// speech synthesis, printing, URL launcher.
#pragma once
#include "platform/core/platform_services.h"

PlatformServices CreateDesktopServices();
