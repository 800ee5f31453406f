// Sound effects of the games and read-aloud of content under an id, so that a screen shows a
// stop button on exactly the item being read and a second tap stops it. Read-aloud always
// uses the machine's voice in British English at one fixed rate, whatever the user chose for
// the dictionary. Sound effects are "audio/sfx/<name>.m4a" of the asset bundle.
#pragma once
#include <QCoroTask>
#include <QString>
#include <optional>

#include "platform/core/observable.h"

class AppAudioService {
 public:
  static constexpr double readAloudRate = 0.46;

  static Observable<bool> &sfxEnabledNotifier();
  static Observable<bool> &isPlayingNotifier();
  static Observable<std::optional<QString>> &currentPlayingIdNotifier();

  // Completes once the effect has started or failed; never fails.
  static QCoro::Task<> playSfx(QString name);
  static QCoro::Task<> playAudioOrTts(QString id, QString text);
  static QCoro::Task<> playVocabAudio(const QString &word);
  static QCoro::Task<> playParagraphAudio(const QString &gradeId, int unitNumber, int paragraphNumber, QString text);
  static QCoro::Task<> playPassageAudio(const QString &gradeId, int unitNumber, QString text, int passageNumber);
  static QCoro::Task<> playDialogueAudio(const QString &dialogueId, QString text);
  static QCoro::Task<> stop();
  static void init();

  // Trimmed, lower case, every character but a-z, 0-9, "_" and "-" as "_", runs of "_" as
  // one, one leading and one trailing "_" removed.
  static QString vocabSlug(const QString &word);
  // Whether the sound-effect player has been made (it is made on the first effect played).
  static bool hasSfxPlayerForTesting();
  static void resetForTesting();
};
