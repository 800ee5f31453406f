#include "desktop_services.h"

#include "platform/audio_player.h"
#include "platform/cloud/cloud_app.h"
#include "platform/file_selector.h"
#include "platform/pdf/printing.h"
#include "platform/speech_synthesizer.h"
#include "platform/url_launcher.h"

PlatformServices CreateDesktopServices() {
  PlatformServices services;
  services.audio = createQtAudioPlayer();
  services.fileSelector = createQtFileSelector();
  Cloud::installInto(services);
  services.speech = createQtSpeechSynthesizer();
  services.printing = createQtPrinting();
  services.urlLauncher = createQtUrlLauncher();
  return services;
}
