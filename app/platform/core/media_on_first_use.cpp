#include "platform/core/media_on_first_use.h"

#include <QTimer>
#include <optional>

namespace {

class AudioPlayerOnFirstUse final : public AudioPlayer {
 public:
  explicit AudioPlayerOnFirstUse(MakeAudioPlayer make) : make_(std::move(make)) {}

  bool playFile(const QString &path) override {
    AudioPlayer *player = made();
    return player && player->playFile(path);
  }
  void stop() override {
    if (player_) player_->stop();
  }
  State state() const override { return player_ ? player_->state() : State::stopped; }
  bool outputMissing() const override { return player_ ? player_->outputMissing() : tried_; }
  std::shared_ptr<AudioPlayer> createPlayer() override { return std::make_shared<AudioPlayerOnFirstUse>(make_); }

 private:
  AudioPlayer *made() {
    if (!tried_) {
      tried_ = true;
      if (make_) player_ = make_();
      if (player_) {
        connect(player_.get(), &AudioPlayer::stateChanged, this, &AudioPlayer::stateChanged);
        connect(player_.get(), &AudioPlayer::failed, this, &AudioPlayer::failed);
      }
    }
    return player_.get();
  }

  MakeAudioPlayer make_;
  std::shared_ptr<AudioPlayer> player_;
  bool tried_ = false;
};

class SpeechSynthesizerOnFirstUse final : public SpeechSynthesizer {
 public:
  explicit SpeechSynthesizerOnFirstUse(MakeSpeechSynthesizer make) : make_(std::move(make)) {}

  void setLanguage(const QString &code) override {
    language_ = code;
    if (voice_) voice_->setLanguage(code);
  }
  void setRate(double rate) override {
    rate_ = rate;
    if (voice_) voice_->setRate(rate);
  }
  void setVolume(double volume) override {
    volume_ = volume;
    if (voice_) voice_->setVolume(volume);
  }
  void setPitch(double pitch) override {
    pitch_ = pitch;
    if (voice_) voice_->setPitch(pitch);
  }
  void speak(const QString &text) override {
    if (SpeechSynthesizer *voice = made()) {
      voice->speak(text);
      return;
    }
    // Queued, as the device's voice reports it: callers mark themselves speaking right after.
    QTimer::singleShot(0, this, [this] { emit failed(QStringLiteral("no speech engine")); });
  }
  void stop() override {
    if (voice_) voice_->stop();
  }
  bool isSpeaking() const override { return voice_ && voice_->isSpeaking(); }
  std::shared_ptr<SpeechSynthesizer> createVoice() override {
    return std::make_shared<SpeechSynthesizerOnFirstUse>(make_);
  }

 private:
  SpeechSynthesizer *made() {
    if (!tried_) {
      tried_ = true;
      if (make_) voice_ = make_();
      if (voice_) {
        connect(voice_.get(), &SpeechSynthesizer::started, this, &SpeechSynthesizer::started);
        connect(voice_.get(), &SpeechSynthesizer::completed, this, &SpeechSynthesizer::completed);
        connect(voice_.get(), &SpeechSynthesizer::cancelled, this, &SpeechSynthesizer::cancelled);
        connect(voice_.get(), &SpeechSynthesizer::failed, this, &SpeechSynthesizer::failed);
        if (language_) voice_->setLanguage(*language_);
        if (rate_) voice_->setRate(*rate_);
        if (volume_) voice_->setVolume(*volume_);
        if (pitch_) voice_->setPitch(*pitch_);
      }
    }
    return voice_.get();
  }

  MakeSpeechSynthesizer make_;
  std::shared_ptr<SpeechSynthesizer> voice_;
  bool tried_ = false;
  std::optional<QString> language_;
  std::optional<double> rate_;
  std::optional<double> volume_;
  std::optional<double> pitch_;
};

}  // namespace

std::shared_ptr<AudioPlayer> audioPlayerOnFirstUse(MakeAudioPlayer make) {
  return std::make_shared<AudioPlayerOnFirstUse>(std::move(make));
}

std::shared_ptr<SpeechSynthesizer> speechSynthesizerOnFirstUse(MakeSpeechSynthesizer make) {
  return std::make_shared<SpeechSynthesizerOnFirstUse>(std::move(make));
}
