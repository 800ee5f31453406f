#include "platform/ui/shown_text_reach.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QTextDocument>
#include <QWindow>

#include "platform/core/bidi_text.h"
#include "platform/ui/app_wide_filter.h"
#include "platform/ui/shown_text.h"

namespace {

constexpr char16_t kRichTextStartMark = 0x200F;
// The rich text a label was last given by the rule, so that it is not read again on every paint.
constexpr const char *kRuledRichText = "tarnaveloRuledRichText";

bool rightToLeftInterface() { return QGuiApplication::layoutDirection() == Qt::RightToLeft; }

bool isRich(const QLabel *label) {
  return label->textFormat() == Qt::RichText ||
         (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
}

void ruleRichLabel(QLabel *label) {
  if (!rightToLeftInterface() || !isRich(label)) return;
  const QString text = label->text();
  if (label->property(kRuledRichText).toString() == text) return;
  const QString ruled = shown_text_reach::ruledRichText(text);
  label->setProperty(kRuledRichText, ruled);
  if (ruled != text) label->setText(ruled);
}

// Hands the desktop the title the rule lays out; the widget keeps its own title unchanged.
void ruleWindowTitle(QWidget *window) {
  if (!rightToLeftInterface() || !window->isWindow() || !window->windowHandle()) return;
  const QString title = window->windowTitle();
  const ShownText shown = shownText(title);
  if (shown.direction == Qt::LayoutDirectionAuto || window->windowHandle()->title() == shown.text) return;
  window->windowHandle()->setTitle(shown.text);
}

class ReachFilter : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (!watched->isWidgetType()) return false;
    auto *widget = static_cast<QWidget *>(watched);
    switch (event->type()) {
      case QEvent::WindowTitleChange:
      case QEvent::Show:
        ruleWindowTitle(widget);
        if (auto *label = qobject_cast<QLabel *>(widget)) ruleRichLabel(label);
        break;
      case QEvent::Paint:
        if (auto *label = qobject_cast<QLabel *>(widget)) ruleRichLabel(label);
        break;
      default:
        break;
    }
    return false;
  }
};

}  // namespace

namespace shown_text_reach {

void install(QApplication &app) { installAppWideFilterOnce<ReachFilter>(app); }

QString ruledRichText(const QString &html) {
  // The text between tags, each stretch against the line isolated; a run that already carries
  // direction controls is the rule's own (or its writer's) and is kept.
  static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
  QString out;
  qsizetype at = 0;
  bool marked = html.contains(QChar(kRichTextStartMark));
  auto addText = [&](QStringView piece) {
    if (piece.isEmpty()) return;
    QString text = piece.toString();
    if (!text.trimmed().isEmpty()) {
      text = bidi::isolateRuns(text, bidi::Direction::rightToLeft);
      if (!marked) {
        text.prepend(QChar(kRichTextStartMark));
        marked = true;
      }
    }
    out += text;
  };
  for (auto it = tag.globalMatch(html); it.hasNext();) {
    const QRegularExpressionMatch match = it.next();
    addText(QStringView(html).mid(at, match.capturedStart() - at));
    out += match.captured();
    at = match.capturedEnd();
  }
  addText(QStringView(html).mid(at));
  return out;
}

}  // namespace shown_text_reach
