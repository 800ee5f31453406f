#include "desktop_services.h"

#include <QCoreApplication>

#include "media/qt_media.h"
#include "media_module.h"
#include "platform/cloud/cloud_app.h"
#include "platform/core/file_selector.h"
#include "platform/core/media_on_first_use.h"
#include "platform/pdf_print/qt_printing.h"
#include "platform/core/url_launcher.h"

namespace {
// Loaded once, by the first sound or voice.
const QtMedia *qtMedia() {
  static const QtMedia *const media = loadQtMedia(QCoreApplication::applicationDirPath());
  return media;
}
}  // namespace

PlatformServices CreateDesktopServices() {
  PlatformServices services;
  services.audio = audioPlayerOnFirstUse([]() -> std::shared_ptr<AudioPlayer> {
    const QtMedia *media = qtMedia();
    return media ? media->audioPlayer() : nullptr;
  });
  services.fileSelector = createQtFileSelector();
  Cloud::installInto(services);  // core, database, authentication, storage
  services.speech = speechSynthesizerOnFirstUse([]() -> std::shared_ptr<SpeechSynthesizer> {
    const QtMedia *media = qtMedia();
    return media ? media->speechSynthesizer() : nullptr;
  });
  services.printing = createQtPrinting();
  services.urlLauncher = createQtUrlLauncher();
  return services;
}
