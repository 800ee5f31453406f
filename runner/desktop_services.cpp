#include "desktop_services.h"

#include "platform/core/audio_player.h"
#include "platform/cloud/cloud_app.h"
#include "platform/core/file_selector.h"
#include "platform/pdf_print/qt_printing.h"
#include "platform/core/speech_synthesizer.h"
#include "platform/core/url_launcher.h"

PlatformServices CreateDesktopServices() {
  PlatformServices services;
  services.audio = createQtAudioPlayer();
  services.fileSelector = createQtFileSelector();
  Cloud::installInto(services);  // core, database, authentication, storage
  services.speech = createQtSpeechSynthesizer();
  services.printing = createQtPrinting();
  services.urlLauncher = createQtUrlLauncher();
  return services;
}
