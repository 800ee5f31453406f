#include "services/app_audio_service.h"

#include <QRegularExpression>
#include <memory>
#include <utility>

#include "platform/core/audio_player.h"
#include "services/services_log.h"
#include "platform/core/platform_services.h"
#include "platform/core/speech_synthesizer.h"
#include "services/speech_text.h"

// Named, not anonymous: coroutines below keep references to it in their frames.
namespace audiostate_detail {
struct AudioState {
  bool initialised = false;
  bool pluginMissing = false;
  std::shared_ptr<AudioPlayer> sfxPlayer;
  std::shared_ptr<AudioPlayer> player;  // read-aloud clips; stopped by stop()
  std::shared_ptr<SpeechSynthesizer> voice;
  // Ends of utterances this service stopped itself: they arrive after the next item has
  // started and must not clear it.
  int staleEnds = 0;
};
}  // namespace audiostate_detail
using audiostate_detail::AudioState;

namespace {

AudioState &audioState() {
  static AudioState s;
  return s;
}

void clearPlaying() {
  AppAudioService::isPlayingNotifier().set(false);
  AppAudioService::currentPlayingIdNotifier().set(std::nullopt);
}

// Read-aloud keeps its own voice where the engine offers one, so its events never mix with
// the dictionary's.
std::shared_ptr<SpeechSynthesizer> ownVoice() {
  const auto &shared = Platform::services().speech;
  if (!shared) return nullptr;
  auto own = shared->createVoice();
  return own ? own : shared;
}

}  // namespace

Observable<bool> &AppAudioService::sfxEnabledNotifier() {
  static Observable<bool> v(true);
  return v;
}
Observable<bool> &AppAudioService::isPlayingNotifier() {
  static Observable<bool> v(false);
  return v;
}
Observable<std::optional<QString>> &AppAudioService::currentPlayingIdNotifier() {
  static Observable<std::optional<QString>> v;
  return v;
}

QString AppAudioService::vocabSlug(const QString &word) {
  static const QRegularExpression other(QStringLiteral("[^a-zA-Z0-9_-]"));
  static const QRegularExpression runs(QStringLiteral("_+"));
  QString slug = word.trimmed().toLower().replace(other, QStringLiteral("_")).replace(runs, QStringLiteral("_"));
  if (slug.startsWith(QLatin1Char('_'))) slug.remove(0, 1);
  if (slug.endsWith(QLatin1Char('_'))) slug.chop(1);
  return slug;
}

QCoro::Task<> AppAudioService::playSfx(QString name) {
  auto &s = audioState();
  if (!sfxEnabledNotifier().value() || s.pluginMissing) co_return;
  name = name.trimmed();
  if (name.endsWith(QLatin1String(".m4a"), Qt::CaseInsensitive)) name.chop(4);
  if (name.isEmpty()) co_return;
  const auto &audio = Platform::services().audio;
  if (!audio) {
    // Without an audio service there is nothing to play effects on for the rest of the run.
    s.pluginMissing = true;
    qCWarning(lcServices).noquote() << QStringLiteral("[AppAudioService] SFX failed (") + name +
                                           QStringLiteral("): MissingPluginException");
    co_return;
  }
  if (!s.sfxPlayer) {
    s.sfxPlayer = audio->createPlayer();
    if (s.sfxPlayer)
      QObject::connect(s.sfxPlayer.get(), &AudioPlayer::failed, s.sfxPlayer.get(), [name](const QString &error) {
        qCWarning(lcServices).noquote() << QStringLiteral("[AppAudioService] SFX zone error (") + name +
                                               QStringLiteral("): ") + error;
      });
  }
  if (!s.sfxPlayer) co_return;
  s.sfxPlayer->stop();
  if (s.sfxPlayer->playAsset(QStringLiteral("audio/sfx/") + name + QStringLiteral(".m4a"))) co_return;
  if (s.sfxPlayer->outputMissing()) {
    // A machine without a speaker says so once; later effects are skipped like a missing plug-in.
    s.pluginMissing = true;
    qCWarning(lcServices).noquote() << QStringLiteral("[AppAudioService] SFX failed (") + name +
                                           QStringLiteral("): no audio output on this machine");
    co_return;
  }
  qCWarning(lcServices).noquote() << QStringLiteral("[AppAudioService] SFX failed (") + name +
                                         QStringLiteral("): the sound could not be played");
}

void AppAudioService::init() {
  auto &s = audioState();
  if (s.initialised) return;
  s.initialised = true;
  if (const auto &audio = Platform::services().audio) {
    s.player = audio->createPlayer();
    if (s.player)
      QObject::connect(s.player.get(), &AudioPlayer::stateChanged, s.player.get(), [](AudioPlayer::State st) {
        isPlayingNotifier().set(st == AudioPlayer::State::playing);
        if (st == AudioPlayer::State::stopped) currentPlayingIdNotifier().set(std::nullopt);
      });
  }
  s.voice = ownVoice();
  if (!s.voice) return;
  QObject::connect(s.voice.get(), &SpeechSynthesizer::started, s.voice.get(), [] { isPlayingNotifier().set(true); });
  for (auto signal : {&SpeechSynthesizer::completed, &SpeechSynthesizer::cancelled})
    QObject::connect(s.voice.get(), signal, s.voice.get(), [] {
      if (audioState().staleEnds > 0) {
        --audioState().staleEnds;
        return;
      }
      clearPlaying();
    });
  QObject::connect(s.voice.get(), &SpeechSynthesizer::failed, s.voice.get(), [](const QString &error) {
    qCWarning(lcServices).noquote() << QStringLiteral("[AppAudioService] TTS failed: ") + error;
    clearPlaying();
  });
}

QCoro::Task<> AppAudioService::playAudioOrTts(QString id, QString text) {
  init();
  if (isPlayingNotifier().value() && currentPlayingIdNotifier().value() == id) {
    co_await stop();
    co_return;
  }
  co_await stop();
  if (text.trimmed().isEmpty()) co_return;
  auto &voice = audioState().voice;
  if (!voice) {
    qCWarning(lcServices).noquote() << QStringLiteral("[AppAudioService] TTS failed: no speech service");
    co_return;
  }
  currentPlayingIdNotifier().set(id);
  voice->setLanguage(QStringLiteral("en-GB"));
  voice->setRate(readAloudRate);
  // Marked at once, so a second tap before the engine reports its start still stops it.
  isPlayingNotifier().set(true);
  voice->speak(speech_text::clean(text));
}

QCoro::Task<> AppAudioService::playVocabAudio(const QString &word) {
  return playAudioOrTts(QStringLiteral("vocab/") + vocabSlug(word), word);
}

QCoro::Task<> AppAudioService::playParagraphAudio(const QString &gradeId, int unitNumber, int paragraphNumber,
                                                  QString text) {
  return playAudioOrTts(QStringLiteral("paragraphs/%1_u%2_e%3").arg(gradeId).arg(unitNumber).arg(paragraphNumber),
                        std::move(text));
}

QCoro::Task<> AppAudioService::playPassageAudio(const QString &gradeId, int unitNumber, QString text,
                                                int passageNumber) {
  return playAudioOrTts(QStringLiteral("passages/%1_u%2_p%3").arg(gradeId).arg(unitNumber).arg(passageNumber),
                        std::move(text));
}

QCoro::Task<> AppAudioService::playDialogueAudio(const QString &dialogueId, QString text) {
  return playAudioOrTts(QStringLiteral("dialogues/") + dialogueId.trimmed(), std::move(text));
}

QCoro::Task<> AppAudioService::stop() {
  auto &s = audioState();
  if (s.player) s.player->stop();
  if (s.voice && s.voice->isSpeaking()) {
    ++s.staleEnds;
    s.voice->stop();
  }
  clearPlaying();
  co_return;
}

bool AppAudioService::hasSfxPlayerForTesting() { return audioState().sfxPlayer != nullptr; }

void AppAudioService::resetForTesting() {
  audioState() = AudioState{};
  sfxEnabledNotifier().set(true);
  clearPlaying();
}
