#include "timetable_screens/office_centred_note.h"

#include <QLabel>

#include "platform/ui/text_role.h"

QLabel *officeCentredNote(const QString &text, const QString &objectName, QWidget *parent) {
  QLabel *note = textLabel(text, TextRole::body, parent, true);
  note->setObjectName(objectName);
  note->setAlignment(Qt::AlignCenter);
  note->setContentsMargins(32, 24, 32, 24);
  return note;
}
