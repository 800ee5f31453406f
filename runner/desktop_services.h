// Creates the platform services of a desktop run, in the runner's fixed order: audio
// playback, file selector, cloud core, cloud database, cloud authentication, cloud storage,
// speech synthesis, printing, URL launcher.
#pragma once
#include "platform/core/platform_services.h"

PlatformServices CreateDesktopServices();

// Ends them in the reverse order while the application object still lives: the URL launcher
// first, the cloud's services and then its core (the embedded store's file is closed there),
// audio playback last. A service something else still holds afterwards is logged, as it would
// outlive main().
void EndDesktopServices(PlatformServices services);
