// Stand-ins for the machine's voice, audio output and address launcher: they record what they
// were asked and report starts and ends at once, as a device with a voice and a speaker would.
#pragma once
#include <QList>
#include <QStringList>
#include <QUrl>
#include <memory>

#include "platform/core/audio_player.h"
#include "platform/core/speech_synthesizer.h"
#include "platform/core/url_launcher.h"

class FakeSpeech : public SpeechSynthesizer {
 public:
  void setLanguage(const QString &code) override { language = code; }
  void setRate(double r) override { rate = r; }
  void setVolume(double) override {}
  void setPitch(double) override {}
  void speak(const QString &text) override;
  void stop() override;
  bool isSpeaking() const override { return speaking; }

  QString language;
  double rate = 0;
  QStringList spoken;
  bool speaking = false;
};

class FakeAudioPlayer : public AudioPlayer {
 public:
  // Players made by createPlayer() record into the same list.
  explicit FakeAudioPlayer(std::shared_ptr<QStringList> played = std::make_shared<QStringList>())
      : played_(std::move(played)) {}
  bool playFile(const QString &path) override;
  void stop() override;
  State state() const override { return state_; }
  std::shared_ptr<AudioPlayer> createPlayer() override;

  const QStringList &played() const { return *played_; }
  int playersMade = 0;

 private:
  std::shared_ptr<QStringList> played_;
  State state_ = State::stopped;
};

// A launcher that opens every address it is given and keeps the list.
class RecordingUrlLauncher : public UrlLauncher {
 public:
  bool open(const QUrl &url) override {
    opened.append(url);
    return true;
  }
  QList<QUrl> opened;
};
