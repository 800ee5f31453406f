/*
 * Cleans the text, offers it to the cloud voice, and turns to the machine's voice only when the
 * cloud did not take it. Both voices report through one speaking flag: the machine's signals set
 * it, and the cloud's playing state is copied into it. Each voice is hooked up on first use, and
 * the shared TtsState keeps a repeated call from hooking it up again.
 */
#include "services/tts_service.h"

#include <algorithm>

#include "services/services_log.h"
#include "platform/core/platform_services.h"
#include "platform/core/speech_synthesizer.h"
#include "services/cloud_tts_service.h"
#include "services/global_snack_bar_hook.h"
#include "services/speech_text.h"

// Named, not anonymous: coroutines below keep references to it in their frames.
namespace ttsstate_detail {
struct TtsState {
  std::weak_ptr<SpeechSynthesizer> wired;  // the voice whose events are followed
  bool mirroring = false;
  bool toldNoVoice = false;
};
}  // namespace ttsstate_detail
using ttsstate_detail::TtsState;

namespace {

TtsState &ttsState() {
  static TtsState s;
  return s;
}

// A machine without a voice or a speaker keeps working; the user hears nothing and is told so once.
void sayNoVoiceOnce() {
  if (ttsState().toldNoVoice) return;
  ttsState().toldNoVoice = true;
  GlobalSnackBarHook::show(QStringLiteral(u"لا يتوفر صوت للنطق على هذا الجهاز، لذلك لن تُسمع الكلمات."));
}

std::shared_ptr<SpeechSynthesizer> voice() {
  std::shared_ptr<SpeechSynthesizer> speech = Platform::services().speech;
  if (!speech) return nullptr;
  // The weak pointer tells whether this voice is already wired without keeping it alive. A
  // replaced voice compares unequal and gets its own connections and settings; a repeated call
  // with the same one adds none.
  if (ttsState().wired.lock() != speech) {
    ttsState().wired = speech;
    Observable<bool> &speaking = TtsService::isSpeakingNotifier();
    // The voice is also the context object, so the connections end with it. The captured reference
    // is to a static flag, not to a local, and stays good after this call returns.
    QObject::connect(speech.get(), &SpeechSynthesizer::started, speech.get(), [&speaking] { speaking.set(true); });
    for (auto signal : {&SpeechSynthesizer::completed, &SpeechSynthesizer::cancelled})
      QObject::connect(speech.get(), signal, speech.get(), [&speaking] { speaking.set(false); });
    QObject::connect(speech.get(), &SpeechSynthesizer::failed, speech.get(), [&speaking](const QString &error) {
      qCWarning(lcServices).noquote() << QStringLiteral("TtsService speak error: ") + error;
      speaking.set(false);
      // No engine, or an engine that cannot reach a speaker: either way nothing is heard.
      sayNoVoiceOnce();
    });
    speech->setVolume(1.0);
    speech->setPitch(1.0);
  }
  return speech;
}

void followCloudVoice() {
  if (ttsState().mirroring) return;
  ttsState().mirroring = true;
  CloudTtsService::isPlayingNotifier().listen(CloudTtsService::isPlayingNotifier().notifier(),
                                              [](bool playing) { TtsService::isSpeakingNotifier().set(playing); });
}

void say(SpeechSynthesizer &speech, const QString &text, bool slow) {
  const double rate = CloudTtsService::speechRateNotifier().value();
  speech.setLanguage(CloudTtsService::accentNotifier().value());
  speech.setRate(slow ? TtsService::slowRate(rate) : rate);
  // Set ahead of the engine's own started signal, so a second tap that comes before the sound
  // begins already finds the flag up.
  TtsService::isSpeakingNotifier().set(true);
  speech.speak(text);
}

// The cloud voice first; true when it took the text.
QCoro::Task<bool> cloudTook(const QString &text, bool slow) {
  co_await CloudTtsService::init();
  // The mirror is in place before the cloud speaks, so its first change of playing state reaches
  // the shared flag.
  followCloudVoice();
  co_return co_await CloudTtsService::speak(text, slow);
}

}  // namespace

Observable<bool> &TtsService::isSpeakingNotifier() {
  static Observable<bool> speaking(false);
  return speaking;
}

QString TtsService::cleanForSpeech(const QString &text) { return speech_text::clean(text); }

// 0.46 gives 0.2852; 0.3 gives 0.186, raised to 0.24; 0.6 gives 0.372, lowered to 0.34.
double TtsService::slowRate(double rate) { return std::clamp(rate * 0.62, 0.24, 0.34); }

QCoro::Task<> TtsService::speak(QString text, bool slow) {
  const QString cleaned = cleanForSpeech(text);
  // Text that cleans to nothing returns before either voice is touched, so a reading under way
  // goes on.
  if (cleaned.isEmpty()) co_return;
  if (co_await cloudTook(cleaned, slow)) co_return;
  // Fetched after the await, so it is the voice in place now; the shared pointer keeps it alive to
  // the end of the call.
  const auto speech = voice();
  if (!speech) {
    sayNoVoiceOnce();
    co_return;
  }
  // The new text is dropped here: this call only ends the reading, and the flag is cleared at once
  // so that the next call speaks without waiting for the cancelled signal.
  if (isSpeakingNotifier().value()) {
    speech->stop();
    isSpeakingNotifier().set(false);
    co_return;
  }
  say(*speech, cleaned, slow);
}

QCoro::Task<> TtsService::speakWord(QString text, bool slow) {
  const QString cleaned = cleanForSpeech(text);
  if (cleaned.isEmpty()) co_return;
  if (co_await cloudTook(cleaned, slow)) co_return;
  const auto speech = voice();
  if (!speech) {
    sayNoVoiceOnce();
    co_return;
  }
  // Must come before say(), which raises the flag again and starts the text; the other way round
  // the stop would cut off the new word.
  speech->stop();
  say(*speech, cleaned, slow);
}

// Stops both voices, since the shared flag does not tell which one is speaking.
QCoro::Task<> TtsService::stop() {
  co_await CloudTtsService::stop();
  if (const auto speech = voice()) speech->stop();
  isSpeakingNotifier().set(false);
}

void TtsService::resetForTesting() {
  ttsState() = TtsState{};
  isSpeakingNotifier().set(false);
}
