// Reads a passage, a dialogue or a model paragraph aloud with the machine's voice under an id,
// so that a listen button can show its stop state on exactly the item being read, and a second
// tap on it stops the reading. Without a speech engine nothing is read, nothing waits and the
// teacher is told so once per attempt. (The shell's read-aloud service takes this over when it
// exists; the ids are the ones it uses.)
#pragma once
#include <QString>

#include "platform/core/observable.h"

class EditorReadAloud {
 public:
  static const Observable<bool> &isPlaying();
  static const Observable<QString> &currentId();  // empty while nothing is read

  // Stops the reading when `id` is being read; otherwise stops any reading and reads text (a
  // blank text reads nothing).
  static void play(const QString &id, const QString &text);
  static void stop();

  static QString passageId(const QString &gradeId, int unitNumber, qint64 passageIndex);
  static QString dialogueId(const QString &dialogueKey);
  static QString paragraphId(const QString &gradeId, int unitNumber, qint64 topicIndex);

  static const QString &noEngineMessage();
  static void resetForTesting();
};
