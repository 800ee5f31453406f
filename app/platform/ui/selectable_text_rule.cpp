#include "platform/ui/selectable_text_rule.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTextDocument>

#include "platform/core/bidi_text.h"
#include "platform/ui/app_wide_filter.h"
#include "platform/ui/shown_text.h"

namespace {
bool laysOutItsOwnText(const QLabel *label) {
  if (!(label->textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard))) return false;
  const Qt::TextFormat format = label->textFormat();
  return format == Qt::PlainText || (format == Qt::AutoText && !Qt::mightBeRichText(label->text()));
}

class SelectableTextFilter : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() == QEvent::Paint) {
      if (auto *label = qobject_cast<QLabel *>(watched)) selectable_text_rule::apply(label);
    }
    return QObject::eventFilter(watched, event);
  }
};
}  // namespace

namespace selectable_text_rule {
void install(QApplication &app) { installAppWideFilterOnce<SelectableTextFilter>(app); }

void apply(QLabel *label) {
  if (QGuiApplication::layoutDirection() != Qt::RightToLeft || !laysOutItsOwnText(label)) return;
  // The rule's line starts with a direction mark, which the rule leaves as it is: a label is
  // given its line once, however often it paints.
  // A line of one direction reads in order as it is (its layout takes the direction of its first
  // letter), and keeps the very text it was given for a copy or a test.
  const QString text = label->text();
  const ShownText shown = shownText(text);
  if (shown.direction == Qt::LayoutDirectionAuto || shown.text == text) return;
  const bidi::Direction line =
      shown.direction == Qt::LeftToRight ? bidi::Direction::leftToRight : bidi::Direction::rightToLeft;
  if (bidi::opposingRuns(text, line).isEmpty()) return;
  label->setText(shown.text);
}
}  // namespace selectable_text_rule
