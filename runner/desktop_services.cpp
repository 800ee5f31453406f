/*
 * Fills the slots of a desktop run's service set, and later empties them one by one. Each emptied
 * slot leaves a weak pointer behind, and a service whose object is still alive when checked gets a
 * warning in the log. The check forces nothing: another owner keeps its service running.
 */
#include "desktop_services.h"

#include <memory>

#include "platform/core/audio_player.h"
#include "platform/cloud/cloud_app.h"
#include "platform/core/file_selector.h"
#include "platform/pdf_print/qt_printing.h"
#include "platform/core/speech_synthesizer.h"
#include "platform/core/url_launcher.h"
#include "runner_log.h"

namespace {
// Drops the slot's service; what still holds it is told by the check that follows.
template <typename Service>
std::weak_ptr<Service> release(std::shared_ptr<Service> &slot) {
  // Taken before the reset, while the slot still leads to the object. An empty slot gives an
  // expired pointer, so it counts as ended.
  std::weak_ptr<Service> watch = slot;
  slot.reset();
  return watch;
}

template <typename Service>
void checkEnded(const std::weak_ptr<Service> &watch, const char *name) {
  if (watch.expired()) return;
  qCWarning(lcRunner).noquote() << "Runner.endServices error:" << name << "is still held at the end of the run";
}
}  // namespace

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

// The set comes by value: a caller that keeps its own copy keeps the services alive, and the
// checks then log them.
void EndDesktopServices(PlatformServices services) {
  checkEnded(release(services.urlLauncher), "the URL launcher");
  checkEnded(release(services.printing), "printing");
  checkEnded(release(services.speech), "speech synthesis");
  // The cloud's services are held by its core too: they end with it.
  const auto storage = release(services.cloudStorage);
  const auto auth = release(services.cloudAuth);
  const auto database = release(services.cloudDatabase);
  const auto core = release(services.cloudCore);
  // The four checks wait for this call; made earlier, they would report services that the core
  // still holds.
  Cloud::shutDown();
  checkEnded(storage, "cloud storage");
  checkEnded(auth, "cloud authentication");
  checkEnded(database, "the cloud database");
  checkEnded(core, "the cloud core");
  checkEnded(release(services.fileSelector), "the file selector");
  checkEnded(release(services.audio), "audio playback");
}
