// Audio playback over Qt Multimedia. The media player is made on the first sound, so a run
// that never plays one never loads the multimedia backend.
#include <QAudioDevice>
#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

#include "platform/core/audio_player.h"
#include "platform/core/core_log.h"

namespace {

AudioPlayer::State fromQt(QMediaPlayer::PlaybackState state) {
  switch (state) {
    case QMediaPlayer::PlayingState:
      return AudioPlayer::State::playing;
    case QMediaPlayer::PausedState:
      return AudioPlayer::State::paused;
    default:
      return AudioPlayer::State::stopped;
  }
}

class QtAudioPlayer final : public AudioPlayer {
 public:
  bool playFile(const QString &path) override {
    if (!QFileInfo(path).isFile() || !ensurePlayer()) return false;
    player_->stop();
    player_->setSource(QUrl::fromLocalFile(path));
    player_->play();
    return true;
  }

  void stop() override {
    if (player_) player_->stop();
  }

  State state() const override { return player_ ? fromQt(player_->playbackState()) : State::stopped; }

  bool outputMissing() const override { return unavailable(); }

  std::shared_ptr<AudioPlayer> createPlayer() override { return std::make_shared<QtAudioPlayer>(); }

 private:
  bool ensurePlayer() {
    if (player_) return true;
    if (unavailable()) return false;
    if (QMediaDevices::audioOutputs().isEmpty()) return giveUp(QStringLiteral("no audio output device"));
    auto player = std::make_unique<QMediaPlayer>();
    if (!player->isAvailable()) return giveUp(QStringLiteral("no multimedia backend"));
    output_ = new QAudioOutput(player.get());
    player->setAudioOutput(output_);
    connect(player.get(), &QMediaPlayer::playbackStateChanged, this,
            [this](QMediaPlayer::PlaybackState s) { emit stateChanged(fromQt(s)); });
    connect(player.get(), &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString &text) {
      qCWarning(lcPlatformCore).noquote() << "AudioPlayer.play error:" << text;
      emit failed(text);
    });
    player_ = std::move(player);
    return true;
  }

  // Once a machine is known to have no way to play sound, later calls of every player return
  // at once, and the reason is logged only the first time.
  static bool &unavailable() {
    static bool missing = false;
    return missing;
  }
  bool giveUp(const QString &why) {
    unavailable() = true;
    qCWarning(lcPlatformCore).noquote() << "AudioPlayer.open error:" << why;
    return false;
  }

  std::unique_ptr<QMediaPlayer> player_;
  QAudioOutput *output_ = nullptr;
};

}  // namespace

std::shared_ptr<AudioPlayer> createQtAudioPlayer() { return std::make_shared<QtAudioPlayer>(); }
