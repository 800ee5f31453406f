// The note under a form's field that says why the form refused what was typed: in the error
// colours, wrapping, hidden until the form has something to say.
//
//   refusal_ = refusalNote(QStringLiteral("formRefusal"), this);
//   showRefusal(refusal_, text_limits::refusal(...));
#pragma once
#include <QString>

class NoteLabel;
class QWidget;

NoteLabel *refusalNote(const QString &objectName, QWidget *parent);
// Shows the sentence, or hides the note when it is empty.
void showRefusal(NoteLabel *note, const QString &refusal);
