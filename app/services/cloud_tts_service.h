// The cloud voice and the pronunciation settings. With the user's own key in
// "cloud_tts_google_api_key" (and "cloud_tts_is_enabled" not off) a text is synthesised once,
// kept as an MP3 in "cloud_tts_audio_cache" and played from there afterwards; without a key,
// or when a request fails, the caller falls back to the machine's voice. The key travels in a
// request header, never in the address, and is never printed.
#pragma once
#include <QCoroTask>
#include <QString>
#include <functional>
#include <optional>

#include "platform/core/observable.h"

class CloudTtsService {
 public:
  static constexpr double defaultRate = 0.46;
  static constexpr int requestTimeoutMs = 6000;

  static QCoro::Task<> init();
  // True when the cloud voice took the call: it played the text, or stopped the same text
  // that was playing. False: the caller speaks with the machine's voice.
  static QCoro::Task<bool> speak(QString text, bool slow);
  static QCoro::Task<> stop();
  static bool isEnabled();

  // "en-GB" exactly chooses the British voice, anything else the American one.
  static QCoro::Task<> setAccent(QString code);
  // Held within 0.3..0.6.
  static QCoro::Task<> setSpeechRate(double rate);
  // The pronunciation sheet over the screen; its test button calls speakFn.

  static Observable<bool> &isPlayingNotifier();
  static Observable<std::optional<QString>> &currentWordNotifier();
  static Observable<QString> &accentNotifier();
  static Observable<double> &speechRateNotifier();

  static QString voiceName();
  // The text in lower case, every character but a-z and 0-9 as "_", runs of "_" as one, at
  // most 40 characters.
  static QString cacheSlug(const QString &text);
  static QString cacheFileName(const QString &text, const QString &voice, bool slow);
  static QString cacheFolder();

  static void resetForTesting();
};
