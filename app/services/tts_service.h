// Speaks English text aloud for the whole app: the cloud voice first when the user set one up
// (CloudTtsService), otherwise the machine's voice, in the accent and at the rate the user
// chose ("tts_preferred_accent_v1", "tts_preferred_rate_v1"). Without a speech engine the
// calls are quiet no-ops and the user is told once. Never fails.
#pragma once
#include <QCoroTask>
#include <QString>

#include "platform/core/observable.h"

class TtsService {
 public:
  static constexpr double defaultRate = 0.46;

  // A call while the machine's voice speaks stops it instead (a second tap ends the reading).
  static QCoro::Task<> speak(QString text, bool slow = false);
  // Always restarts: the voice stops and speaks the new text.
  static QCoro::Task<> speakWord(QString text, bool slow = false);
  static QCoro::Task<> stop();
  static Observable<bool> &isSpeakingNotifier();

  // "✓", "✗", "•" and line breaks become spaces, runs of white space one space, ends trimmed.
  static QString cleanForSpeech(const QString &text);
  // The slow rate of a stored rate: 0.62 of it, held within 0.24..0.34.
  static double slowRate(double rate);

  static void resetForTesting();
};
