// Speech (cloud voice with its clip cache, the machine's voice as the fallback), read-aloud
// and sound effects, with recording stand-ins for the voice and the speaker.
#include <gtest/gtest.h>

#include <QDir>
#include <algorithm>
#include <memory>
#include <vector>
#include <QFile>
#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>
#include <QTemporaryDir>
#include <QTest>

#include "platform/core/asset_bundle.h"
#include "platform/core/config.h"
#include "platform/core/log.h"
#include "platform/core/platform_services.h"
#include "platform/core/preferences.h"
#include "services/app_audio_service.h"
#include "services/cloud_tts_service.h"
#include "services/global_snack_bar_hook.h"
#include "services/tts_service.h"
#include "support/coro.h"
#include "support/fake_devices.h"
#include "support/fake_http_endpoint.h"
#include "support/test_root.h"
#include "support/waits.h"

namespace {

const QString kSynthesize = QStringLiteral("/v1/text:synthesize");

// Each test gets a new fixture object, so the fakes, the endpoint and the captured lines start
// empty. The services are static and outlive it, which is why they are reset on both sides of a
// test.
class SpeechTest : public PlatformTest {
 protected:
  // The reset comes before the install, so that no service carries a playing state or player from
  // an earlier test into this one.
  void SetUp() override {
    resetServices();
    PlatformServices services;
    services.speech = speech;
    services.audio = audio;
    Platform::install(services);
    logging::setSinkForTesting([this](const QString &line) { lines << line; });
  }
  void TearDown() override { resetServices(); }
  static void resetServices() {
    CloudTtsService::resetForTesting();
    TtsService::resetForTesting();
    AppAudioService::resetForTesting();
  }
  // Storing a key is what switches a test to the cloud path; tests that skip this call expect the
  // machine's voice. The endpoint override sends the request to the local fake instead of the real
  // service.
  void useCloudVoice(const QString &key = QStringLiteral("user-key-123")) {
    Preferences::setString(QStringLiteral("cloud_tts_google_api_key"), key);
    Config::setForTesting(Json{{"endpoints", {{"cloudTts", json::toStd(endpoint.url().toString())}}}});
  }
  // The answer carries its audio as base64 text inside JSON. The 400 bytes are filler, not real
  // MP3 data.
  static Json clip() { return Json{{"audioContent", QByteArray(400, 'a').toBase64().toStdString()}}; }

  std::shared_ptr<FakeSpeech> speech = std::make_shared<FakeSpeech>();
  std::shared_ptr<FakeAudioPlayer> audio = std::make_shared<FakeAudioPlayer>();
  FakeHttpEndpoint endpoint;
  QStringList lines;
};

TEST_F(SpeechTest, TheCloudVoiceFetchesAClipOnceAndKeepsTheKeyOutOfTheAddressAndTheLog) {
  useCloudVoice();
  endpoint.respondJson(kSynthesize, clip());
  // The bullet and the newline are stripped before anything is sent, so the request text is "Hello
  // world". The second argument asks for slow speech, which shows up below as the 0.72 rate and
  // the "_slow" file name.
  runTask(TtsService::speak(QStringLiteral("Hello • world\n"), true));

  ASSERT_EQ(endpoint.requestsTo(kSynthesize).size(), 1);
  const auto request = *endpoint.lastRequest(kSynthesize);
  EXPECT_EQ(request.headers.value("x-goog-api-key"), "user-key-123");
  EXPECT_FALSE(request.query.hasQueryItem(QStringLiteral("key")));
  EXPECT_EQ(request.headers.value("content-type"), "application/json; charset=utf-8");
  const Json body = *json::parse(request.body);
  EXPECT_EQ(body["input"]["text"], "Hello world");
  EXPECT_EQ(body["voice"], (Json{{"languageCode", "en-US"}, {"name", "en-US-Journey-F"}}));
  EXPECT_EQ(body["audioConfig"], (Json{{"audioEncoding", "MP3"}, {"speakingRate", 0.72}, {"pitch", 0.0}}));
  // The name joins the slug of the cleaned text, the voice and the speed. "Hello • world\n" and
  // "Hello world" clean to the same text and therefore share this clip.
  const QString cached =
      QDir(CloudTtsService::cacheFolder()).filePath(QStringLiteral("hello_world_en-US-Journey-F_slow.mp3"));
  EXPECT_EQ(audio->played(), QStringList{cached});
  EXPECT_TRUE(TtsService::isSpeakingNotifier().value());
  // The cloud clip replaces the machine's voice; if both ran, the user would hear the text twice.
  EXPECT_TRUE(speech->spoken.isEmpty());

  // The same text again stops it; asked once more it plays from the cache, with no request.
  runTask(TtsService::speak(QStringLiteral("Hello world"), true));
  EXPECT_FALSE(TtsService::isSpeakingNotifier().value());
  runTask(TtsService::speak(QStringLiteral("Hello world"), true));
  EXPECT_EQ(endpoint.requestsTo(kSynthesize).size(), 1);
  // Two plays from three calls: the first fetched, the second only stopped, the third read the
  // cached file.
  EXPECT_EQ(audio->played().size(), 2);
  EXPECT_FALSE(lines.join('\n').contains(QStringLiteral("user-key-123")));
}

TEST_F(SpeechTest, AFailedCloudRequestHandsTheTextToTheMachinesVoice) {
  struct Case {
    const char *name;
    int status;
    Json answer;
    // Null means the case makes no claim about a log line.
    const char *logged;
  };
  const Case cases[] = {
      {"HTTP error", 403, Json{{"error", "denied"}}, "[CloudTtsService] API error 403: "},
      {"no audio", 200, Json::object(), nullptr},
  };
  useCloudVoice();
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // Lines and spoken texts pile up in the fixture, so without clearing them the second case
    // could pass on what the first one left.
    lines.clear();
    speech->spoken.clear();
    endpoint.respondJson(kSynthesize, c.answer, c.status);
    // speakWord() restarts a voice that is still speaking from the previous case. With speak(),
    // the second case would merely stop it and say nothing.
    runTask(TtsService::speakWord(QStringLiteral("apple")));
    EXPECT_EQ(speech->spoken, QStringList{QStringLiteral("apple")});
    EXPECT_EQ(speech->language, QStringLiteral("en-US"));
    EXPECT_DOUBLE_EQ(speech->rate, 0.46);
    if (c.logged) {
      EXPECT_TRUE(lines.join('\n').contains(QString::fromUtf8(c.logged)));
    }
    EXPECT_FALSE(lines.join('\n').contains(QStringLiteral("user-key-123")));
    // After the fallback the cloud service must not still report itself as playing.
    EXPECT_FALSE(CloudTtsService::isPlayingNotifier().value());
  }
}

TEST_F(SpeechTest, WithoutAKeyTheMachinesVoiceSpeaksWithTheChosenAccentAndRate) {
  runTask(CloudTtsService::setAccent(QStringLiteral("en-gb")));
  EXPECT_EQ(CloudTtsService::accentNotifier().value(), QStringLiteral("en-US")) << "only the exact British code counts";
  runTask(CloudTtsService::setAccent(QStringLiteral("en-GB")));
  // The preference keeps the full voice name, not the accent code.
  EXPECT_EQ(Preferences::getString(QStringLiteral("cloud_tts_voice_name"), QString()),
            QStringLiteral("en-GB-Neural2-B"));
  runTask(CloudTtsService::setSpeechRate(0.9));
  // The requested 0.9 is above the allowed range and is stored as 0.6.
  EXPECT_DOUBLE_EQ(*Preferences::getDouble(QStringLiteral("tts_preferred_rate_v1")), 0.6);

  // The slow rate fits 0.62 times the stored rate, held between 0.24 and 0.34: 0.46 gives 0.2852,
  // 0.36 would give 0.2232 and is raised to 0.24, 0.55 would give 0.341 and is cut to 0.34.
  const struct {
    double stored;
    double slow;
  } rates[] = {{0.46, 0.2852}, {0.36, 0.24}, {0.55, 0.34}};
  for (const auto &r : rates) EXPECT_NEAR(TtsService::slowRate(r.stored), r.slow, 1e-9);

  runTask(TtsService::speak(QStringLiteral("✓ • ")));
  EXPECT_TRUE(speech->spoken.isEmpty()) << "a text of marks only is not spoken";
  runTask(TtsService::speak(QStringLiteral("banana"), true));
  EXPECT_EQ(speech->language, QStringLiteral("en-GB"));
  // The stored 0.6 would slow to 0.372, so the upper limit of 0.34 applies.
  EXPECT_DOUBLE_EQ(speech->rate, 0.34);
  // While the voice speaks, speak() only stops it; speakWord() restarts with the new word.
  runTask(TtsService::speak(QStringLiteral("cherry")));
  EXPECT_EQ(speech->spoken, QStringList{QStringLiteral("banana")});
  EXPECT_FALSE(TtsService::isSpeakingNotifier().value());
  // The call before this one left the voice stopped, so the same text now starts it.
  runTask(TtsService::speak(QStringLiteral("cherry")));
  runTask(TtsService::speakWord(QStringLiteral("date")));
  EXPECT_EQ(speech->spoken, (QStringList{"banana", "cherry", "date"}));
  EXPECT_EQ(endpoint.requests().size(), 0);
}

TEST_F(SpeechTest, CacheNamesFollowTheTextVoiceAndSpeed) {
  // A run of characters that cannot go into the name collapses to one underscore, so the slug is
  // not empty even for a fully Arabic text.
  EXPECT_EQ(CloudTtsService::cacheSlug(QStringLiteral(u"مرحبا")), QStringLiteral("_"));
  // Long texts are cut to 40 characters to bound the file name.
  EXPECT_EQ(CloudTtsService::cacheSlug(QString(60, QLatin1Char('a'))), QString(40, QLatin1Char('a')));
  // The two spaces become one underscore and the exclamation mark another, giving "good_morning_".
  // The separator before the voice then makes the double underscore.
  EXPECT_EQ(CloudTtsService::cacheFileName(QStringLiteral("Good  Morning!"), QStringLiteral("en-GB-Neural2-B"), false),
            QStringLiteral("good_morning__en-GB-Neural2-B_norm.mp3"));
}

TEST_F(SpeechTest, ReadAloudTogglesTheItemItReadsAndUsesItsFixedVoice) {
  runTask(AppAudioService::playVocabAudio(QStringLiteral("  Ice-Cream ")));
  // The id is the kind of item plus a trimmed, lower-cased slug in which the hyphen survives.
  EXPECT_EQ(AppAudioService::currentPlayingIdNotifier().value(), QStringLiteral("vocab/ice-cream"));
  EXPECT_EQ(speech->language, QStringLiteral("en-GB"));
  EXPECT_DOUBLE_EQ(speech->rate, 0.46);
  // Unlike the cache slug, a word made of marks alone gives an empty slug here.
  EXPECT_EQ(AppAudioService::vocabSlug(QStringLiteral("?!")), QString());

  const QString passage = QStringLiteral("passages/sec1_u2_p1");
  runTask(AppAudioService::playPassageAudio(QStringLiteral("sec1"), 2, QStringLiteral("A ✓ text"), 1));
  EXPECT_EQ(AppAudioService::currentPlayingIdNotifier().value(), passage) << "another item stops the first";
  EXPECT_TRUE(AppAudioService::isPlayingNotifier().value());
  EXPECT_EQ(speech->spoken.last(), QStringLiteral("A text"));
  // The id is built from the section, unit and passage number, not from the text, so this call
  // matches the playing item although its text is written differently.
  runTask(AppAudioService::playPassageAudio(QStringLiteral("sec1"), 2, QStringLiteral("A text"), 1));
  EXPECT_FALSE(AppAudioService::isPlayingNotifier().value()) << "a second tap stops it";
  EXPECT_EQ(AppAudioService::currentPlayingIdNotifier().value(), std::nullopt);

  runTask(AppAudioService::playParagraphAudio(QStringLiteral("prep2"), 3, 4, QStringLiteral("Words")));
  EXPECT_EQ(AppAudioService::currentPlayingIdNotifier().value(), QStringLiteral("paragraphs/prep2_u3_e4"));
  runTask(AppAudioService::playDialogueAudio(QStringLiteral(" d1 "), QStringLiteral("   ")));
  EXPECT_FALSE(AppAudioService::isPlayingNotifier().value()) << "an empty text stops and marks nothing";
}

TEST_F(SpeechTest, SoundEffectsPlayTheBundledClipAndStaySilentWhenSwitchedOff) {
  QTemporaryDir assets;
  QDir(assets.path()).mkpath(QStringLiteral("audio/sfx"));
  QFile clipFile(assets.path() + QStringLiteral("/audio/sfx/click.m4a"));
  ASSERT_TRUE(clipFile.open(QIODevice::WriteOnly));
  clipFile.write("x");
  clipFile.close();
  // The asset root is shared by the whole process. It is put back at the end because the
  // bundled-clip test needs the real assets.
  AssetBundle::setRootForTesting(assets.path());

  // Checked while no effect has played yet: a switched-off effect must not even create a player.
  AppAudioService::sfxEnabledNotifier().set(false);
  runTask(AppAudioService::playSfx(QStringLiteral("click")));
  EXPECT_FALSE(AppAudioService::hasSfxPlayerForTesting());

  AppAudioService::sfxEnabledNotifier().set(true);
  // Spaces, letter case and a given extension are normalised, so this resolves to
  // audio/sfx/click.m4a.
  runTask(AppAudioService::playSfx(QStringLiteral(" click.M4A ")));
  runTask(AppAudioService::playSfx(QStringLiteral("missing")));
  // The missing effect adds no play; it leaves a log line instead of failing the caller.
  EXPECT_EQ(audio->played(), QStringList{AssetBundle::path(QStringLiteral("audio/sfx/click.m4a"))});
  EXPECT_TRUE(lines.join('\n').contains(QStringLiteral("[AppAudioService] SFX failed (missing): ")));
  AssetBundle::resetForTesting();
}

// The names the games, the classroom buttons and the tools play.
const char *const kEffectNames[] = {"alarm",      "balloons", "cards",  "celebrate", "clap", "click", "correct",
                                    "drumroll",   "gavel",    "like",   "magic",     "star", "tick",  "tock",
                                    "wheel_tick", "whistle",  "whoosh", "win",       "wrong"};

TEST(SoundEffectClips, EveryEffectIsABundledClipThePlayerCanRead) {
  // Loading a clip needs the decoder, not a speaker: on a machine without one the output stays
  // silent and the clip still loads. The clips load side by side, as each load mostly waits
  // on the media framework's own threads.
  struct Clip {
    const char *name;
    // Media objects cannot be moved, so they are held by pointer. When the vector grows, the
    // pointers move and the player keeps its link to the same output.
    std::unique_ptr<QMediaPlayer> player = std::make_unique<QMediaPlayer>();
    std::unique_ptr<QAudioOutput> output = std::make_unique<QAudioOutput>();
  };
  std::vector<Clip> clips;
  for (const char *name : kEffectNames) {
    const QString asset = QStringLiteral("audio/sfx/%1.m4a").arg(QLatin1String(name));
    ASSERT_TRUE(AssetBundle::exists(asset)) << name;
    // This reference holds only until the next emplace_back, which may reallocate the vector, so
    // it is used within this pass alone.
    Clip &clip = clips.emplace_back(Clip{name});
    clip.player->setAudioOutput(clip.output.get());
    clip.player->setSource(QUrl::fromLocalFile(AssetBundle::path(asset)));
  }
  // The length comes with or just after the loaded state.
  const auto settled = [](const Clip &clip) {
    // Invalid media also counts as settled. A broken clip then ends the wait at once and is
    // reported below by name with the player's error, rather than as a bare timeout.
    const auto status = clip.player->mediaStatus();
    return status == QMediaPlayer::InvalidMedia || (status == QMediaPlayer::LoadedMedia && clip.player->duration() > 0);
  };
  ASSERT_TRUE(eventually([&] { return std::all_of(clips.begin(), clips.end(), settled); }));
  for (const Clip &clip : clips) {
    SCOPED_TRACE(clip.name);
    EXPECT_EQ(clip.player->mediaStatus(), QMediaPlayer::LoadedMedia) << clip.player->errorString().toStdString();
    EXPECT_GT(clip.player->duration(), 0);
    // Durations are in milliseconds, so the limit is two seconds.
    EXPECT_LE(clip.player->duration(), 2000) << "an effect is a short sound";
  }
}

// A machine with no output device: every play is refused and the player knows why.
class SpeakerlessPlayer : public AudioPlayer {
 public:
  bool playFile(const QString &) override { return false; }
  void stop() override {}
  State state() const override { return State::stopped; }
  bool outputMissing() const override { return true; }
  // A player made from this one is speakerless too, so plays are refused whichever instance the
  // service uses.
  std::shared_ptr<AudioPlayer> createPlayer() override { return std::make_shared<SpeakerlessPlayer>(); }
};

TEST(SpeechWithoutDevices, EffectsWithoutASpeakerAreSkippedAfterSayingSoOnce) {
  FreshRoot root;
  AppAudioService::resetForTesting();
  PlatformServices services;
  services.audio = std::make_shared<SpeakerlessPlayer>();
  Platform::install(services);
  QStringList lines;
  logging::setSinkForTesting([&](const QString &line) { lines << line; });
  // Three different names show that the report is limited per missing output, not per effect.
  for (const char *name : {"click", "correct", "win"}) runTask(AppAudioService::playSfx(QLatin1String(name)));
  EXPECT_EQ(lines.filter(QStringLiteral("[AppAudioService] SFX failed")).size(), 1) << lines.join('\n').toStdString();
  // The sink refers to the local list, so it is removed before that list goes out of scope.
  logging::setSinkForTesting(nullptr);
  Platform::install(PlatformServices{});
  AppAudioService::resetForTesting();
}

// A voice whose engine cannot reach a speaker: it fails every utterance.
class VoiceWithoutSpeaker : public FakeSpeech {
 public:
  // The failure is emitted inside the call, so the service must cope with it arriving before
  // speak() returns.
  void speak(const QString &) override { emit failed(QStringLiteral("speech engine error")); }
};

TEST(SpeechWithoutDevices, AVoiceThatCannotReachASpeakerIsReportedOnce) {
  FreshRoot root;
  CloudTtsService::resetForTesting();
  TtsService::resetForTesting();
  PlatformServices services;
  services.speech = std::make_shared<VoiceWithoutSpeaker>();
  Platform::install(services);
  QStringList told;
  GlobalSnackBarHook::install(
      [&](const QString &message, const QString &, const SnackBarAction &) { told << message; });
  runTask(TtsService::speak(QStringLiteral("hello")));
  // The first failure has to clear the speaking state; otherwise this call would count as a stop
  // and the voice would not be tried again.
  runTask(TtsService::speak(QStringLiteral("again")));
  EXPECT_EQ(told.size(), 1);
  EXPECT_FALSE(TtsService::isSpeakingNotifier().value());
  GlobalSnackBarHook::install(nullptr);
  Platform::install(PlatformServices{});
  TtsService::resetForTesting();
}

TEST(SpeechWithoutDevices, NoVoiceAndNoSpeakerIsQuietAndNeverFails) {
  FreshRoot root;
  CloudTtsService::resetForTesting();
  TtsService::resetForTesting();
  AppAudioService::resetForTesting();
  QStringList told;
  GlobalSnackBarHook::install(
      [&](const QString &message, const QString &, const SnackBarAction &) { told << message; });
  runTask(TtsService::speak(QStringLiteral("hello")));
  runTask(TtsService::speakWord(QStringLiteral("hello")));
  // One message covers both entry points, speak() and speakWord().
  EXPECT_EQ(told.size(), 1) << "the user hears nothing and is told so once";
  GlobalSnackBarHook::install(nullptr);
  runTask(AppAudioService::playVocabAudio(QStringLiteral("hello")));
  runTask(AppAudioService::playSfx(QStringLiteral("click")));
  // Repeated to show that a second effect without a player is as harmless as the first.
  runTask(AppAudioService::playSfx(QStringLiteral("click")));
  EXPECT_FALSE(TtsService::isSpeakingNotifier().value());
  EXPECT_FALSE(AppAudioService::isPlayingNotifier().value());
}

}  // namespace
