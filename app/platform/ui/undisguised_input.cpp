#include "platform/ui/undisguised_input.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QValidator>
#include <algorithm>

#include "platform/core/bidi_text.h"

namespace undisguised_input {

namespace {

constexpr char kGuarded[] = "undisguisedInputGuarded";

// A stretch of a text the rule leaves out.
struct Stretch {
  int start = 0;
  int length = 0;
};

// The stretches of `text` the rule leaves out, in increasing order.
QList<Stretch> leftOut(const QString &text) {
  QList<int> keptFrom;
  const QString kept = bidi::withoutStrayControls(text, &keptFrom);
  QList<Stretch> out;
  if (kept.size() == text.size()) return out;
  for (int i = 0, k = 0; i < text.size(); ++i) {
    if (k < keptFrom.size() && keptFrom[k] == i) {
      ++k;
    } else if (!out.isEmpty() && out.last().start + out.last().length == i) {
      ++out.last().length;
    } else {
      out.append({i, 1});
    }
  }
  return out;
}

// A one-line field checks every change before it takes it: the field's validator may rewrite the
// text, and the field then holds (and signals) only the rewritten one, so no listener ever sees
// the disguised text, whenever it was connected.
class UndisguisingValidator : public QValidator {
 public:
  explicit UndisguisingValidator(QLineEdit *line) : QValidator(line), line_(line) {}

  State validate(QString &input, int &pos) const override {
    if (line_ && line_->echoMode() != QLineEdit::Normal) return Acceptable;
    QList<int> keptFrom;
    const QString kept = bidi::withoutStrayControls(input, &keptFrom);
    if (kept.size() == input.size()) return Acceptable;
    // The cursor stays after the characters that stood before it.
    pos = int(std::lower_bound(keptFrom.cbegin(), keptFrom.cend(), pos) - keptFrom.cbegin());
    input = kept;
    return Acceptable;
  }

 private:
  QPointer<QLineEdit> line_;
};

// A text box's document is cleaned once each change is complete, as one step with the change
// for undo: an undo takes back what was typed, not only the cleaning.
class DocumentGuard : public QObject {
 public:
  explicit DocumentGuard(QTextDocument *document) : QObject(document), document_(document) {
    connect(document, &QTextDocument::contentsChange, this, &DocumentGuard::note);
    connect(document, &QTextDocument::contentsChanged, this, &DocumentGuard::clean);
  }

  // What the box already holds, checked as a text set now.
  void cleanAll() {
    note(0, 0, document_->characterCount());
    clean();
  }

 private:
  void note(int from, int /*removed*/, int added) {
    from_ = from_ < 0 ? from : std::min(from_, from);
    to_ = std::max(to_, from + added);
  }

  void clean() {
    if (from_ < 0) return;
    const int from = from_, to = std::min(to_, document_->characterCount() - 1);
    from_ = to_ = -1;
    QList<Stretch> out;
    const QTextBlock last = document_->findBlock(std::max(from, to));
    for (QTextBlock block = document_->findBlock(from); block.isValid(); block = block.next()) {
      for (const Stretch &s : leftOut(block.text())) out.append({block.position() + s.start, s.length});
      if (block == last) break;
    }
    if (out.isEmpty()) return;
    QTextCursor cursor(document_);
    cursor.joinPreviousEditBlock();
    for (auto s = out.crbegin(); s != out.crend(); ++s) {
      cursor.setPosition(s->start);
      cursor.setPosition(s->start + s->length, QTextCursor::KeepAnchor);
      cursor.removeSelectedText();
    }
    cursor.endEditBlock();
  }

  QTextDocument *document_;
  int from_ = -1, to_ = -1;
};

void guardDocument(QTextDocument *document) {
  if (!document || document->property(kGuarded).toBool()) return;
  document->setProperty(kGuarded, true);
  (new DocumentGuard(document))->cleanAll();
}

void guardLine(QLineEdit *line) {
  // The edit line of a spin box or a combo box belongs to that box, which checks it itself.
  QWidget *owner = line->parentWidget();
  if (qobject_cast<QAbstractSpinBox *>(owner) || qobject_cast<QComboBox *>(owner)) return;
  // A field with a validator of its own (digits only) already refuses these characters.
  if (line->validator()) return;
  auto *validator = new UndisguisingValidator(line);
  line->setValidator(validator);
  // What the field already holds is checked as a text set now (setText of the same text checks
  // nothing).
  QString held = line->text();
  int cursor = line->cursorPosition();
  validator->validate(held, cursor);
  if (held != line->text()) {
    line->setText(held);
    line->setCursorPosition(cursor);
  }
}

}  // namespace

void guard(QWidget *box) {
  if (!box || box->property(kGuarded).toBool()) return;
  if (auto *line = qobject_cast<QLineEdit *>(box)) {
    box->setProperty(kGuarded, true);
    guardLine(line);
  } else if (auto *edit = qobject_cast<QTextEdit *>(box)) {
    box->setProperty(kGuarded, true);
    guardDocument(edit->document());
  } else if (auto *plain = qobject_cast<QPlainTextEdit *>(box)) {
    box->setProperty(kGuarded, true);
    guardDocument(plain->document());
  }
}

}  // namespace undisguised_input
