#include "platform/ui/content_direction.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextOption>

#include "platform/core/bidi_text.h"
#include "platform/ui/app_wide_filter.h"
#include "platform/ui/undisguised_input.h"

namespace content_direction {

std::optional<Qt::LayoutDirection> of(const QString &text) {
  const bidi::Direction first = bidi::firstStrongDirection(text, bidi::Direction::leftToRight);
  if (first != bidi::firstStrongDirection(text, bidi::Direction::rightToLeft)) return std::nullopt;
  return first == bidi::Direction::rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
}

namespace {

constexpr char kWatched[] = "contentDirectionWatched";
constexpr char kOwnDirection[] = "contentDirectionOwn";

// What the box was given by its screen, restored when its text has no letters again.
std::optional<Qt::LayoutDirection> ownDirection(QWidget *box) {
  const QVariant own = box->property(kOwnDirection);
  if (!own.isValid()) return std::nullopt;
  return static_cast<Qt::LayoutDirection>(own.toInt());
}

QString placeholderOf(QWidget *box) {
  if (auto *line = qobject_cast<QLineEdit *>(box)) return line->placeholderText();
  if (auto *edit = qobject_cast<QTextEdit *>(box)) return edit->placeholderText();
  if (auto *plain = qobject_cast<QPlainTextEdit *>(box)) return plain->placeholderText();
  return {};
}

// An empty box reads as its placeholder does: an English prompt ("Write your paragraph...")
// starts on the left with its dots at its end.
void applyTo(QWidget *box, const QString &text) {
  const std::optional<Qt::LayoutDirection> wanted = text.isEmpty() ? of(placeholderOf(box)) : of(text);
  if (wanted) {
    if (box->layoutDirection() != *wanted || !box->testAttribute(Qt::WA_SetLayoutDirection))
      box->setLayoutDirection(*wanted);
  } else if (const auto own = ownDirection(box)) {
    box->setLayoutDirection(*own);
  } else if (box->testAttribute(Qt::WA_SetLayoutDirection)) {
    box->unsetLayoutDirection();
  }
}

// A centred box (a code, a score) stays centred; any other starts at its text's beginning. An
// empty one waits on its own direction's side, named absolutely: left to itself an empty line
// takes the keyboard's direction, which put an Arabic screen's caret at the left.
void alignLineToStart(QLineEdit *line) {
  const Qt::Alignment horizontal = line->alignment() & Qt::AlignHorizontal_Mask;
  if (horizontal & (Qt::AlignHCenter | Qt::AlignJustify)) return;
  const Qt::Alignment side = !line->text().isEmpty()                      ? Qt::Alignment(Qt::AlignLeading)
                             : line->layoutDirection() == Qt::RightToLeft ? Qt::AlignRight | Qt::AlignAbsolute
                                                                          : Qt::AlignLeft | Qt::AlignAbsolute;
  if (horizontal != side) line->setAlignment((line->alignment() & Qt::AlignVertical_Mask) | side);
}

// A text box's lines start on their direction's side only with an absolute alignment: the
// plain-text layout does not mirror a leading one.
void followDocument(QWidget *box, QTextDocument *document, const QString &text) {
  applyTo(box, text);
  QTextOption option = document->defaultTextOption();
  const Qt::LayoutDirection direction = box->layoutDirection();
  const Qt::Alignment side = Qt::AlignAbsolute | (direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft);
  if (option.textDirection() == direction &&
      (option.alignment() & (Qt::AlignHorizontal_Mask | Qt::AlignAbsolute)) == side)
    return;
  option.setTextDirection(direction);
  option.setAlignment((option.alignment() & Qt::AlignVertical_Mask) | side);
  document->setDefaultTextOption(option);
}

bool wantsWatching(QWidget *box) {
  if (box->property(kWatched).toBool() || box->property("keepsDirection").toBool()) return false;
  // The edit line inside a spin box or combo box belongs to that box's own layout.
  QWidget *owner = box->parentWidget();
  return !qobject_cast<QAbstractSpinBox *>(owner) && !qobject_cast<QComboBox *>(owner);
}

void watch(QWidget *box) {
  if (!wantsWatching(box)) return;
  box->setProperty(kWatched, true);
  if (box->testAttribute(Qt::WA_SetLayoutDirection)) box->setProperty(kOwnDirection, int(box->layoutDirection()));
  if (auto *line = qobject_cast<QLineEdit *>(box)) {
    if (line->echoMode() != QLineEdit::Normal) return;
    QObject::connect(line, &QLineEdit::textChanged, line, [line](const QString &text) {
      applyTo(line, text);
      alignLineToStart(line);
    });
    applyTo(line, line->text());
    alignLineToStart(line);
  } else if (auto *edit = qobject_cast<QTextEdit *>(box)) {
    if (edit->isReadOnly()) return;
    const auto follow = [edit] { followDocument(edit, edit->document(), edit->toPlainText()); };
    QObject::connect(edit, &QTextEdit::textChanged, edit, follow);
    follow();
  } else if (auto *plain = qobject_cast<QPlainTextEdit *>(box)) {
    if (plain->isReadOnly()) return;
    const auto follow = [plain] { followDocument(plain, plain->document(), plain->toPlainText()); };
    QObject::connect(plain, &QPlainTextEdit::textChanged, plain, follow);
    follow();
  }
}

// Inputs are taken up when they are first polished, before they are shown, so a box appears
// in its final direction.
class Watcher : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject *object, QEvent *event) override {
    if (event->type() == QEvent::Polish && object->isWidgetType() &&
        (qobject_cast<QLineEdit *>(object) || qobject_cast<QTextEdit *>(object) ||
         qobject_cast<QPlainTextEdit *>(object))) {
      // What would disguise the text is kept out of every input, also one of a fixed direction.
      undisguised_input::guard(static_cast<QWidget *>(object));
      watch(static_cast<QWidget *>(object));
    }
    return false;
  }
};

}  // namespace

void install(QApplication &app) { installAppWideFilterOnce<Watcher>(app); }

}  // namespace content_direction
