#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>

#include "platform/core/media_on_first_use.h"
#include "support/fake_devices.h"
#include "support/waits.h"

namespace {

// A voice that keeps every setting it is given.
class SettingsVoice : public FakeSpeech {
 public:
  void setVolume(double v) override { volume = v; }
  void setPitch(double p) override { pitch = p; }
  double volume = -1;
  double pitch = -1;
};

QString writeSound(const QTemporaryDir &folder) {
  const QString path = folder.filePath(QStringLiteral("click.wav"));
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  file.write("RIFF");
  return path;
}

// The device's player is made on the first sound, not before: a start that plays nothing loads
// no media library. What it reports comes through the stand-in.
TEST(MediaOnFirstUse, PlayerIsMadeOnTheFirstSoundAndPassesItsReportsOn) {
  QTemporaryDir folder;
  const QString sound = writeSound(folder);
  int made = 0;
  std::shared_ptr<FakeAudioPlayer> device;
  const auto audio = audioPlayerOnFirstUse([&]() -> std::shared_ptr<AudioPlayer> {
    ++made;
    device = std::make_shared<FakeAudioPlayer>();
    return device;
  });
  QSignalSpy states(audio.get(), &AudioPlayer::stateChanged);

  audio->stop();
  EXPECT_EQ(audio->state(), AudioPlayer::State::stopped);
  EXPECT_FALSE(audio->outputMissing());
  const auto second = audio->createPlayer();
  ASSERT_TRUE(second);
  EXPECT_EQ(made, 0);

  EXPECT_TRUE(audio->playFile(sound));
  EXPECT_EQ(made, 1);
  EXPECT_EQ(device->played(), QStringList{sound});
  EXPECT_EQ(audio->state(), AudioPlayer::State::playing);
  audio->stop();
  EXPECT_EQ(audio->state(), AudioPlayer::State::stopped);
  ASSERT_EQ(states.count(), 2);
  EXPECT_EQ(states.at(0).at(0).value<AudioPlayer::State>(), AudioPlayer::State::playing);

  // The other player has a device player of its own, made on its own first sound.
  EXPECT_TRUE(second->playFile(sound));
  EXPECT_EQ(made, 2);
  EXPECT_TRUE(audio->playFile(sound));
  EXPECT_EQ(made, 2);
}

TEST(MediaOnFirstUse, PlayerWithoutADevicePlayerDeclinesQuietly) {
  QTemporaryDir folder;
  const QString sound = writeSound(folder);
  int asked = 0;
  const auto audio = audioPlayerOnFirstUse([&]() -> std::shared_ptr<AudioPlayer> {
    ++asked;
    return nullptr;
  });
  EXPECT_FALSE(audio->playFile(sound));
  EXPECT_FALSE(audio->playFile(sound));
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(audio->outputMissing());
  EXPECT_EQ(audio->state(), AudioPlayer::State::stopped);
  audio->stop();
}

// Settings given before the first speech reach the voice when it is made, those given after at
// once; its starts and ends come through the stand-in.
TEST(MediaOnFirstUse, VoiceIsMadeOnTheFirstSpeechWithTheSettingsGivenBefore) {
  int made = 0;
  std::shared_ptr<SettingsVoice> device;
  const auto speech = speechSynthesizerOnFirstUse([&]() -> std::shared_ptr<SpeechSynthesizer> {
    ++made;
    device = std::make_shared<SettingsVoice>();
    return device;
  });
  QSignalSpy started(speech.get(), &SpeechSynthesizer::started);
  QSignalSpy cancelled(speech.get(), &SpeechSynthesizer::cancelled);

  speech->setLanguage(QStringLiteral("en-GB"));
  speech->setRate(0.46);
  speech->setVolume(0.8);
  speech->setPitch(1.2);
  speech->stop();
  EXPECT_FALSE(speech->isSpeaking());
  ASSERT_TRUE(speech->createVoice());
  EXPECT_EQ(made, 0);

  speech->speak(QStringLiteral("Hello"));
  ASSERT_EQ(made, 1);
  EXPECT_EQ(device->language, QStringLiteral("en-GB"));
  EXPECT_DOUBLE_EQ(device->rate, 0.46);
  EXPECT_DOUBLE_EQ(device->volume, 0.8);
  EXPECT_DOUBLE_EQ(device->pitch, 1.2);
  EXPECT_EQ(device->spoken, QStringList{QStringLiteral("Hello")});
  EXPECT_TRUE(speech->isSpeaking());
  EXPECT_EQ(started.count(), 1);

  speech->setRate(0.3);
  EXPECT_DOUBLE_EQ(device->rate, 0.3);
  speech->stop();
  EXPECT_FALSE(speech->isSpeaking());
  EXPECT_EQ(cancelled.count(), 1);
  EXPECT_EQ(made, 1);
}

// Without a voice the speech fails after the call returns, so that a caller marking itself as
// speaking right after the call still hears of the end.
TEST(MediaOnFirstUse, VoiceWithoutAnEngineReportsTheFailureQueued) {
  const auto speech = speechSynthesizerOnFirstUse([]() -> std::shared_ptr<SpeechSynthesizer> { return nullptr; });
  QSignalSpy failed(speech.get(), &SpeechSynthesizer::failed);
  speech->speak(QStringLiteral("Hello"));
  EXPECT_EQ(failed.count(), 0);
  EXPECT_TRUE(eventually([&] { return failed.count() == 1; }));
  EXPECT_FALSE(speech->isSpeaking());
  speech->stop();
}

}  // namespace
