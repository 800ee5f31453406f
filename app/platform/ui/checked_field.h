// A one-line field whose text a form checks, with the sentence under it that says why what is
// typed cannot be taken. It checks as the user types and again when the form reads it, so a
// refused text is never saved or sent: the form stays open with the reason. Numbers
// (NumberField) and phone numbers are checked fields.
#pragma once
#include <QWidget>
#include <functional>
#include <optional>

class NoteLabel;
class QLineEdit;

class CheckedField : public QWidget {
  Q_OBJECT
 public:
  // The refusal of a text (Arabic, naming the field); empty when the text is taken.
  using Check = std::function<QString(const QString &text)>;

  CheckedField(Check rule, const QString &text, QWidget *parent = nullptr);

  QLineEdit *edit() const { return edit_; }
  void setCheck(Check rule);
  // Checks the text as it stands (a stored value the form was opened with); an empty field is
  // not scolded.
  void checkNow() { check(true); }

  // The trimmed text, or nothing: the refusal shows under the field and the field takes the focus.
  std::optional<QString> take();
  // The sentence shown under the field now; empty when none.
  QString shownRefusal() const { return shown_; }

 protected:
  // Checks the text again; while typing, a field being emptied is not scolded.
  void check(bool whileTyping);
  bool refusalShown() const;

 private:
  Check check_;
  QLineEdit *edit_ = nullptr;
  NoteLabel *refusal_ = nullptr;
  QString shown_;
};
