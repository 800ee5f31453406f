#include "shell/services/tts_service.h"

#include <QRegularExpression>
#include <algorithm>

#include "platform/log.h"
#include "platform/platform_services.h"
#include "platform/preferences.h"
#include "platform/speech_synthesizer.h"

namespace {

struct TtsState {
  std::weak_ptr<SpeechSynthesizer> wired;  // the voice whose events are followed
};

TtsState &state() {
  static TtsState s;
  return s;
}

std::shared_ptr<SpeechSynthesizer> voice() {
  std::shared_ptr<SpeechSynthesizer> speech = Platform::services().speech;
  if (!speech) return nullptr;
  if (state().wired.lock() != speech) {
    state().wired = speech;
    Observable<bool> &speaking = TtsService::isSpeakingNotifier();
    QObject::connect(speech.get(), &SpeechSynthesizer::started, speech.get(), [&speaking] { speaking.set(true); });
    for (auto signal : {&SpeechSynthesizer::completed, &SpeechSynthesizer::cancelled})
      QObject::connect(speech.get(), signal, speech.get(), [&speaking] { speaking.set(false); });
    QObject::connect(speech.get(), &SpeechSynthesizer::failed, speech.get(), [&speaking](const QString &error) {
      logging::error(QStringLiteral("TtsService"), QStringLiteral("speak"), error);
      speaking.set(false);
    });
    speech->setVolume(1.0);
    speech->setPitch(1.0);
  }
  return speech;
}

void say(SpeechSynthesizer &speech, const QString &text, bool slow) {
  const double rate = Preferences::getDouble(QStringLiteral("tts_preferred_rate_v1"), TtsService::defaultRate);
  speech.setLanguage(Preferences::getString(QStringLiteral("tts_preferred_accent_v1"), QStringLiteral("en-US")));
  speech.setRate(slow ? TtsService::slowRate(rate) : rate);
  TtsService::isSpeakingNotifier().set(true);
  speech.speak(text);
}

}  // namespace

Observable<bool> &TtsService::isSpeakingNotifier() {
  static Observable<bool> speaking(false);
  return speaking;
}

QString TtsService::cleanForSpeech(const QString &text) {
  QString out = text;
  for (const QString &mark : {QStringLiteral(u"✓"), QStringLiteral(u"✗"), QStringLiteral(u"•"), QStringLiteral("\r\n"),
                              QStringLiteral("\n"), QStringLiteral("\r")})
    out.replace(mark, QStringLiteral(" "));
  static const QRegularExpression blanks(QStringLiteral("\\s+"));
  return out.replace(blanks, QStringLiteral(" ")).trimmed();
}

double TtsService::slowRate(double rate) { return std::clamp(rate * 0.62, 0.24, 0.34); }

QCoro::Task<> TtsService::speak(QString text, bool slow) {
  const QString cleaned = cleanForSpeech(text);
  const auto speech = voice();
  if (cleaned.isEmpty() || !speech) co_return;
  if (isSpeakingNotifier().value()) {
    speech->stop();
    isSpeakingNotifier().set(false);
    co_return;
  }
  say(*speech, cleaned, slow);
}

QCoro::Task<> TtsService::speakWord(QString text, bool slow) {
  const QString cleaned = cleanForSpeech(text);
  const auto speech = voice();
  if (cleaned.isEmpty() || !speech) co_return;
  speech->stop();
  say(*speech, cleaned, slow);
}

QCoro::Task<> TtsService::stop() {
  if (const auto speech = voice()) speech->stop();
  isSpeakingNotifier().set(false);
  co_return;
}

void TtsService::resetForTesting() {
  state() = TtsState{};
  isSpeakingNotifier().set(false);
}
