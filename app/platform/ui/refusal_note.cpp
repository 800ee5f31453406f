#include "platform/ui/refusal_note.h"

#include "platform/ui/note_label.h"
#include "platform/ui/status_colors.h"

NoteLabel *refusalNote(const QString &objectName, QWidget *parent) {
  auto *note = new NoteLabel(QString(), parent);
  note->setObjectName(objectName);
  note->setStatus(&StatusColors::error);
  note->setWordWrap(true);
  note->hide();
  return note;
}

void showRefusal(NoteLabel *note, const QString &refusal) {
  note->setText(refusal);
  note->setVisible(!refusal.isEmpty());
}
