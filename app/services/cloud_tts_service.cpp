#include "services/cloud_tts_service.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>
#include <memory>

#include "platform/core/atomic_file_writer.h"
#include "platform/core/audio_player.h"
#include "platform/core/config.h"
#include "platform/core/folders.h"
#include "platform/core/http_client.h"
#include "services/services_log.h"
#include "platform/core/platform_services.h"
#include "services/services_preference_keys.h"
#include "services/speech_text.h"

namespace {

const QString kAmericanVoice = services_preferences::cloudSpeechVoice.fallback();
const QString kBritishVoice = QStringLiteral("en-GB-Neural2-B");
const QString kDefaultEndpoint = QStringLiteral("https://texttospeech.googleapis.com");
constexpr qint64 kBrokenClipBytes = 200;

}  // namespace

// Named, not anonymous: coroutines below keep references to it in their frames.
namespace cloudstate_detail {
struct CloudState {
  bool initialised = false;
  QString key;
  QString voice = kAmericanVoice;
  bool enabled = true;
  QString cacheFolder;
  std::shared_ptr<AudioPlayer> player;
};
}  // namespace cloudstate_detail
using cloudstate_detail::CloudState;

namespace {

CloudState &cloudState() {
  static CloudState s;
  return s;
}

void cloudLog(const QString &line) { qCWarning(lcServices).noquote() << QStringLiteral("[CloudTtsService] ") + line; }

QString languageOf(const QString &voice) {
  return voice.startsWith(QLatin1String("en-GB")) ? QStringLiteral("en-GB") : QStringLiteral("en-US");
}

bool playClip(const QString &path, const QString &text) {
  const auto &player = cloudState().player;
  if (!player || !player->playFile(path)) return false;
  // After the start: starting cuts off the clip before, whose stop clears the current word.
  CloudTtsService::currentWordNotifier().set(text);
  CloudTtsService::isPlayingNotifier().set(true);
  return true;
}

std::shared_ptr<AudioPlayer> makePlayer() {
  const auto &audio = Platform::services().audio;
  if (!audio) return nullptr;
  auto player = audio->createPlayer();
  if (!player) return nullptr;
  QObject::connect(player.get(), &AudioPlayer::stateChanged, player.get(), [](AudioPlayer::State s) {
    CloudTtsService::isPlayingNotifier().set(s == AudioPlayer::State::playing);
    if (s == AudioPlayer::State::stopped) CloudTtsService::currentWordNotifier().set(std::nullopt);
  });
  return player;
}

QUrl synthesizeUrl() {
  QString base = Config::value(QStringLiteral("endpoints.cloudTts"));
  if (base.isEmpty()) base = kDefaultEndpoint;
  while (base.endsWith(QLatin1Char('/'))) base.chop(1);
  return QUrl(base + QStringLiteral("/v1/text:synthesize"));
}

void stopPlayer() {
  if (cloudState().player) cloudState().player->stop();
  CloudTtsService::isPlayingNotifier().set(false);
  CloudTtsService::currentWordNotifier().set(std::nullopt);
}

}  // namespace

Observable<bool> &CloudTtsService::isPlayingNotifier() {
  static Observable<bool> v(false);
  return v;
}
Observable<std::optional<QString>> &CloudTtsService::currentWordNotifier() {
  static Observable<std::optional<QString>> v;
  return v;
}
Observable<QString> &CloudTtsService::accentNotifier() {
  static Observable<QString> v(QStringLiteral("en-US"));
  return v;
}
Observable<double> &CloudTtsService::speechRateNotifier() {
  static Observable<double> v(defaultRate);
  return v;
}

QString CloudTtsService::voiceName() { return cloudState().voice; }

QString CloudTtsService::cacheFolder() { return cloudState().cacheFolder; }

QString CloudTtsService::cacheSlug(const QString &text) {
  static const QRegularExpression other(QStringLiteral("[^a-z0-9]"));
  static const QRegularExpression runs(QStringLiteral("_+"));
  return text.toLower().replace(other, QStringLiteral("_")).replace(runs, QStringLiteral("_")).left(40);
}

QString CloudTtsService::cacheFileName(const QString &text, const QString &voice, bool slow) {
  return cacheSlug(text) + QLatin1Char('_') + voice + QLatin1Char('_') +
         (slow ? QStringLiteral("slow") : QStringLiteral("norm")) + QStringLiteral(".mp3");
}

bool CloudTtsService::isEnabled() { return cloudState().enabled && !cloudState().key.trimmed().isEmpty(); }

QCoro::Task<> CloudTtsService::init() {
  auto &s = cloudState();
  if (s.initialised) co_return;
  try {
    s.key = services_preferences::cloudSpeechKey.get();
    s.voice = services_preferences::cloudSpeechVoice.get();
    s.enabled = services_preferences::cloudSpeechEnabled.get();
    const QString accent = services_preferences::speechAccent.get();
    accentNotifier().set(accent == QLatin1String("en-GB") ? accent : QStringLiteral("en-US"));
    speechRateNotifier().set(services_preferences::speechRate.get());
    const QString folder = QDir(Folders::appData()).filePath(QStringLiteral("cloud_tts_audio_cache"));
    s.cacheFolder = QDir().mkpath(folder) ? folder : QString();
    if (!s.player) s.player = makePlayer();
    s.initialised = true;
  } catch (const std::exception &e) {
    cloudLog(QStringLiteral("init error: ") + QString::fromUtf8(e.what()));
  }
}

QCoro::Task<bool> CloudTtsService::speak(QString text, bool slow) {
  co_await init();
  const QString cleaned = speech_text::clean(text);
  if (cleaned.isEmpty()) co_return false;
  auto &s = cloudState();
  if (isPlayingNotifier().value() && currentWordNotifier().value() == cleaned) {
    co_await stop();
    co_return true;
  }
  stopPlayer();
  if (!isEnabled()) co_return false;

  const QString cacheFile =
      s.cacheFolder.isEmpty() ? QString() : QDir(s.cacheFolder).filePath(cacheFileName(cleaned, s.voice, slow));
  if (!cacheFile.isEmpty() && QFileInfo(cacheFile).size() > kBrokenClipBytes) {
    if (playClip(cacheFile, cleaned)) co_return true;
    cloudLog(QStringLiteral("Play cached file error: the clip could not be played"));
  }

  currentWordNotifier().set(cleaned);
  isPlayingNotifier().set(true);
  const Json body{{"input", {{"text", json::toStd(cleaned)}}},
                  {"voice", {{"languageCode", json::toStd(languageOf(s.voice))}, {"name", json::toStd(s.voice)}}},
                  {"audioConfig", {{"audioEncoding", "MP3"}, {"speakingRate", slow ? 0.72 : 0.95}, {"pitch", 0.0}}}};
  HttpRequestOptions options;
  options.timeoutMs = requestTimeoutMs;
  options.headers = {{"X-Goog-Api-Key", s.key.trimmed().toUtf8()}};
  const QUrl url = synthesizeUrl();
  const QByteArray payload = json::dump(body);
  const HttpResponse response = co_await HttpClient::post(url, payload, "application/json; charset=utf-8", options);
  bool played = false;
  if (!response.error.isEmpty()) {
    cloudLog(QStringLiteral("Request failed: ") + response.error);
  } else if (response.status != 200) {
    cloudLog(QStringLiteral("API error %1: ").arg(response.status) + QString::fromUtf8(response.body.left(500)));
  } else if (const auto answer = response.json()) {
    const QByteArray audio = QByteArray::fromBase64(json::string(*answer, "audioContent").toLatin1());
    if (!audio.isEmpty() && !cacheFile.isEmpty()) {
      const FileWriteResult written = AtomicFileWriter::writeWhole(cacheFile, audio);
      if (written.ok()) {
        played = playClip(cacheFile, cleaned);
      } else {
        cloudLog(QStringLiteral("Cache clip error: ") + written.detail);
      }
    }
  }
  if (!played) {
    currentWordNotifier().set(std::nullopt);
    isPlayingNotifier().set(false);
  }
  co_return played;
}

QCoro::Task<> CloudTtsService::stop() {
  stopPlayer();
  co_return;
}

QCoro::Task<> CloudTtsService::setAccent(QString code) {
  co_await init();
  const QString accent = code == QLatin1String("en-GB") ? code : QStringLiteral("en-US");
  accentNotifier().set(accent);
  cloudState().voice = accent == QLatin1String("en-GB") ? kBritishVoice : kAmericanVoice;
  services_preferences::speechAccent.set(accent);
  services_preferences::cloudSpeechVoice.set(cloudState().voice);
}

QCoro::Task<> CloudTtsService::setSpeechRate(double rate) {
  co_await init();
  const double held = std::clamp(rate, 0.3, 0.6);
  speechRateNotifier().set(held);
  services_preferences::speechRate.set(held);
}

void CloudTtsService::resetForTesting() {
  if (cloudState().player) cloudState().player->stop();
  cloudState() = CloudState{};
  isPlayingNotifier().set(false);
  currentWordNotifier().set(std::nullopt);
  accentNotifier().set(QStringLiteral("en-US"));
  speechRateNotifier().set(defaultRate);
}
