#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextToSpeech>
#include <QtEndian>

#include "platform/core/audio_player.h"
#include "platform/core/speech_synthesizer.h"
#include "support/waits.h"

namespace {

// A tenth of a second of silence as a 16-bit mono WAV file.
QString writeSilentWav(const QString &folder) {
  const quint32 samples = 800, rate = 8000, dataBytes = samples * 2;
  QByteArray wav = "RIFF";
  auto u32 = [&](quint32 v) {
    wav += QByteArray(4, 0);
    qToLittleEndian(v, wav.data() + wav.size() - 4);
  };
  auto u16 = [&](quint16 v) {
    wav += QByteArray(2, 0);
    qToLittleEndian(v, wav.data() + wav.size() - 2);
  };
  u32(36 + dataBytes);
  wav += "WAVEfmt ";
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  wav += "data";
  u32(dataBytes);
  wav += QByteArray(dataBytes, 0);
  QString path = folder + "/silence.wav";
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  file.write(wav);
  return path;
}

TEST(AudioPlayer, PlaysOrQuietlyDeclinesWithoutBlocking) {
  QTemporaryDir folder;
  const QString wav = writeSilentWav(folder.path());
  const auto audio = createQtAudioPlayer();
  const auto second = audio->createPlayer();
  ASSERT_TRUE(second);

  EXPECT_FALSE(audio->playFile(folder.path() + "/missing.wav"));
  EXPECT_FALSE(audio->playAsset("audio/sfx/no_such_sound.m4a"));
  audio->playFile(wav);  // true with an output device, false without one
  second->playFile(wav);
  audio->stop();
  second->stop();
  runQueuedWork();  // late backend errors arrive as signals, not crashes

  EXPECT_EQ(audio->state(), AudioPlayer::State::stopped);
}

TEST(SpeechSynthesizer, NeitherCrashesNorBlocksAndAlwaysEnds) {
  const auto speech = createQtSpeechSynthesizer();
  QSignalSpy failed(speech.get(), &SpeechSynthesizer::failed);
  QSignalSpy started(speech.get(), &SpeechSynthesizer::started);

  speech->setLanguage("en-GB");
  speech->setRate(0.46);
  speech->setVolume(1.0);
  speech->setPitch(1.0);
  speech->speak("Hello");
  // Either the voice starts or the failure is reported, so a caller waiting for the end
  // never waits forever.
  EXPECT_TRUE(eventually([&] { return failed.count() + started.count() > 0; }));
  speech->stop();
  if (QTextToSpeech::availableEngines().isEmpty()) {
    EXPECT_EQ(failed.count(), 1);
    EXPECT_FALSE(speech->isSpeaking());
  }
}

TEST(SpeechSynthesizer, RatesAndPitchesMapOntoQtScale) {
  struct Case {
    double ours;
    double qt;
  };
  // 0.24..0.6 are the rates the app speaks at; 0.5 is the voice's normal speed.
  const Case rates[] = {{0.0, -1.0}, {0.24, -0.52}, {0.34, -0.32}, {0.36, -0.28}, {0.46, -0.08}, {0.5, 0.0},
                        {0.55, 0.1}, {0.6, 0.2},    {1.0, 1.0},    {-0.3, -1.0},  {1.4, 1.0}};
  for (const Case &c : rates) EXPECT_NEAR(toQtSpeechRate(c.ours), c.qt, 1e-9) << "rate " << c.ours;
  const Case pitches[] = {{1.0, 0.0}, {0.5, -0.5}, {2.0, 1.0}, {3.0, 1.0}, {0.0, -1.0}};
  for (const Case &c : pitches) EXPECT_NEAR(toQtSpeechPitch(c.ours), c.qt, 1e-9) << "pitch " << c.ours;
}

}  // namespace
