#include "support/fake_devices.h"

#include <QFileInfo>

void FakeSpeech::speak(const QString &text) {
  spoken << text;
  speaking = true;
  emit started();
}

void FakeSpeech::stop() {
  if (!speaking) return;
  speaking = false;
  emit cancelled();
}

bool FakeAudioPlayer::playFile(const QString &path) {
  if (!QFileInfo(path).isFile()) return false;
  stop();
  played_->append(path);
  state_ = State::playing;
  emit stateChanged(state_);
  return true;
}

void FakeAudioPlayer::stop() {
  if (state_ == State::stopped) return;
  state_ = State::stopped;
  emit stateChanged(state_);
}

std::shared_ptr<AudioPlayer> FakeAudioPlayer::createPlayer() {
  ++playersMade;
  return std::make_shared<FakeAudioPlayer>(played_);
}
