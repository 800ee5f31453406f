// The machine's voice over Qt TextToSpeech. The engine is opened on first use; when none is
// installed or it fails to start, the synthesizer stays silent.
#include <QLocale>
#include <QTextToSpeech>
#include <QTimer>
#include <algorithm>

#include "platform/core/core_log.h"
#include "platform/core/speech_events.h"
#include "platform/core/speech_synthesizer.h"

double toQtSpeechRate(double rate) { return std::clamp(rate, 0.0, 1.0) * 2.0 - 1.0; }

double toQtSpeechPitch(double pitch) { return std::clamp(pitch - 1.0, -1.0, 1.0); }

namespace {

class QtSpeechSynthesizer final : public SpeechSynthesizer {
 public:
  void setLanguage(const QString &code) override {
    language_ = code;
    if (engine_) engine_->setLocale(QLocale(code));
  }
  void setRate(double rate) override {
    rate_ = toQtSpeechRate(rate);
    if (engine_) engine_->setRate(rate_);
  }
  void setVolume(double volume) override {
    volume_ = std::clamp(volume, 0.0, 1.0);
    if (engine_) engine_->setVolume(volume_);
  }
  void setPitch(double pitch) override {
    pitch_ = toQtSpeechPitch(pitch);
    if (engine_) engine_->setPitch(pitch_);
  }

  void speak(const QString &text) override {
    if (!ensureEngine()) {
      // Queued: callers mark themselves speaking right after this call returns.
      QTimer::singleShot(0, this, [this] { emit failed(QStringLiteral("no speech engine")); });
      return;
    }
    if (events_.speaking()) stop();
    engine_->say(text);
  }

  void stop() override {
    if (!engine_ || !events_.speaking()) return;
    events_.stopRequested();
    engine_->stop(QTextToSpeech::BoundaryHint::Immediate);
  }

  bool isSpeaking() const override { return events_.speaking(); }

  std::shared_ptr<SpeechSynthesizer> createVoice() override;

 private:
  bool ensureEngine() {
    if (engine_) return true;
    if (unavailable_) return false;
    if (QTextToSpeech::availableEngines().isEmpty()) return giveUp(QStringLiteral("no speech engine installed"));
    auto engine = std::make_unique<QTextToSpeech>();
    if (engine->state() == QTextToSpeech::Error) return giveUp(QStringLiteral("speech engine failed to start"));
    if (!language_.isEmpty()) engine->setLocale(QLocale(language_));
    engine->setRate(rate_);
    engine->setPitch(pitch_);
    engine->setVolume(volume_);
    connect(engine.get(), &QTextToSpeech::stateChanged, this, [this](QTextToSpeech::State state) { onState(state); });
    engine_ = std::move(engine);
    return true;
  }

  void onState(QTextToSpeech::State state) {
    switch (events_.onState(fromQt(state))) {
      case SpeechEvent::started:
        emit started();
        break;
      case SpeechEvent::completed:
        emit completed();
        break;
      case SpeechEvent::cancelled:
        emit cancelled();
        break;
      case SpeechEvent::failed:
        emit failed(QStringLiteral("speech engine error"));
        break;
      case SpeechEvent::none:
        break;
    }
  }

  static SpeechEngineState fromQt(QTextToSpeech::State state) {
    switch (state) {
      case QTextToSpeech::Speaking:
        return SpeechEngineState::speaking;
      case QTextToSpeech::Paused:
        return SpeechEngineState::paused;
      case QTextToSpeech::Error:
        return SpeechEngineState::error;
      default:
        return SpeechEngineState::ready;
    }
  }

  bool giveUp(const QString &why) {
    unavailable_ = true;
    qCWarning(lcPlatformCore).noquote() << "SpeechSynthesizer.open error:" << why;
    return false;
  }

  std::unique_ptr<QTextToSpeech> engine_;
  QString language_;
  double rate_ = 0.0;
  double pitch_ = 0.0;
  double volume_ = 1.0;
  SpeechEventTracker events_;
  bool unavailable_ = false;
};

std::shared_ptr<SpeechSynthesizer> QtSpeechSynthesizer::createVoice() {
  return std::make_shared<QtSpeechSynthesizer>();
}

}  // namespace

std::shared_ptr<SpeechSynthesizer> createQtSpeechSynthesizer() { return std::make_shared<QtSpeechSynthesizer>(); }
