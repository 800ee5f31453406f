#include "exam_editors/editor_read_aloud.h"

#include <QPointer>

#include "exam_editors/exam_editors_log.h"
#include "platform/core/platform_services.h"
#include "platform/core/speech_synthesizer.h"
#include "platform/ui/snack_bar.h"
#include "services/speech_text.h"

namespace {

struct ReadAloudState {
  Observable<bool> playing{false};
  Observable<QString> id;
  QPointer<SpeechSynthesizer> voice;  // the voice whose events are wired
  bool started = false;               // the voice has begun the current reading
  int stoppedReadings = 0;            // stopped here: their late "cancelled" is not the new one's end
};

ReadAloudState &state() {
  static ReadAloudState s;
  return s;
}

void finished() {
  state().started = false;
  state().playing.set(false);
  state().id.set(QString());
}

// The installed voice, its events wired once.
SpeechSynthesizer *voice() {
  SpeechSynthesizer *speech = Platform::services().speech.get();
  ReadAloudState &s = state();
  if (!speech || s.voice == speech) return speech;
  if (s.voice) QObject::disconnect(s.voice, nullptr, s.voice, nullptr);
  s.voice = speech;
  QObject::connect(speech, &SpeechSynthesizer::started, speech, [] {
    state().started = true;
    state().playing.set(true);
  });
  QObject::connect(speech, &SpeechSynthesizer::completed, speech, [] { finished(); });
  QObject::connect(speech, &SpeechSynthesizer::cancelled, speech, [] {
    if (state().stoppedReadings > 0) {
      --state().stoppedReadings;
      return;
    }
    finished();
  });
  QObject::connect(speech, &SpeechSynthesizer::failed, speech, [](const QString &error) {
    qCWarning(lcExamEditors).noquote() << "EditorReadAloud.speak error:" << error;
    // A voice that never started is missing: say so, since the button would otherwise do nothing.
    if (!state().started) SnackBar::show(EditorReadAloud::noEngineMessage(), SnackBarKind::error);
    finished();
  });
  return speech;
}

}  // namespace

const Observable<bool> &EditorReadAloud::isPlaying() { return state().playing; }
const Observable<QString> &EditorReadAloud::currentId() { return state().id; }

const QString &EditorReadAloud::noEngineMessage() {
  static const QString message =
      QStringLiteral(u"لا يوجد محرك نطق مثبت على هذا الجهاز، فلا يمكن القراءة الصوتية. ثبّت محرك نطق ثم أعد المحاولة.");
  return message;
}

void EditorReadAloud::play(const QString &id, const QString &text) {
  ReadAloudState &s = state();
  const bool sameItem = !s.id.value().isEmpty() && s.id.value() == id;
  stop();
  if (sameItem) return;
  const QString words = speech_text::clean(text);
  if (words.isEmpty()) return;
  SpeechSynthesizer *speech = voice();
  if (!speech) {
    SnackBar::show(noEngineMessage(), SnackBarKind::error);
    return;
  }
  s.id.set(id);
  speech->setLanguage(QStringLiteral("en-GB"));
  speech->setRate(0.46);
  speech->speak(words);
}

void EditorReadAloud::stop() {
  SpeechSynthesizer *speech = voice();
  if (speech && speech->isSpeaking()) {
    ++state().stoppedReadings;
    speech->stop();
  }
  finished();
}

QString EditorReadAloud::passageId(const QString &gradeId, int unitNumber, qint64 passageIndex) {
  return QStringLiteral("passages/%1_u%2_p%3").arg(gradeId).arg(unitNumber).arg(passageIndex);
}

QString EditorReadAloud::dialogueId(const QString &dialogueKey) {
  return QStringLiteral("dialogues/") + dialogueKey.trimmed();
}

QString EditorReadAloud::paragraphId(const QString &gradeId, int unitNumber, qint64 topicIndex) {
  return QStringLiteral("paragraphs/%1_u%2_e%3").arg(gradeId).arg(unitNumber).arg(topicIndex);
}

void EditorReadAloud::resetForTesting() {
  ReadAloudState &s = state();
  if (s.voice) QObject::disconnect(s.voice, nullptr, s.voice, nullptr);
  s.voice = nullptr;
  s.stoppedReadings = 0;
  finished();
}
