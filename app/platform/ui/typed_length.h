// One-line fields keep within what they hold, and say so when typing or a paste went past it:
// what would not fit is left out, as Qt leaves it out at a field's maximum length, and a snack
// bar names the field and its bound, so a long paste is never cut without a word. A field given
// its own bound (`limit`) stops there; any other stops at Qt's default of 32,767 characters.
// Several-line fields are not cut: their forms refuse a text that is too long when they read it
// (text_limits::refusal) and show the count under the field (TextLengthCounter).
#pragma once
#include <QString>

class QApplication;
class QLineEdit;
class QWidget;

namespace typed_length {

// Watches every one-line field of the application from now on.
void install(QApplication &app);

// The field holds at most `most` characters; `what` names it in the sentence ("اسم المجموعة").
// The field says its bound as its tooltip (text_limits::limitNote) unless it has one of its own.
// A longer text already in the field (stored before the bound) is kept whole, never cut, until
// the user shortens it.
void limit(QLineEdit *field, qsizetype most, const QString &what);
// A stored text put into a limited field after `limit` (a profile that loads later): kept whole
// as at `limit`, where QLineEdit::setText would cut it to the field's maximum.
void setStoredText(QLineEdit *field, const QString &text);

// The field says its bound without holding to it: a form that refuses a longer text when it
// reads it (text_limits::refusal), keeping what was typed.
void sayLimit(QWidget *field, qsizetype most, const QString &what);

// The sentence for a field whose edit went past its bound.
QString cutMessage(const QString &what, qsizetype most);

}  // namespace typed_length
