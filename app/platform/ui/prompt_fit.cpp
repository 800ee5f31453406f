#include "platform/ui/prompt_fit.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QLineEdit>
#include <QScreen>

#include "platform/ui/app_wide_filter.h"
#include "platform/ui/tooltip_text.h"

namespace prompt_fit {

namespace {
// The share of the screen's width a dialog may take to show its prompts.
constexpr double kMostOfScreen = 0.9;
// Qt sizes an empty box for this many average letters.
constexpr int kQtLettersInABox = 17;

bool showsPrompt(const QLineEdit *box, const QWidget *dialog) {
  return !box->placeholderText().isEmpty() && box->text().isEmpty() && box->isVisibleTo(dialog);
}
}  // namespace

int placeholderWidth(const QLineEdit *box) {
  const QFontMetrics metrics = box->fontMetrics();
  // The box's own size for its letters, less those letters: what its frame and margins take.
  const int chrome = box->sizeHint().width() - kQtLettersInABox * metrics.horizontalAdvance(QLatin1Char('x'));
  return chrome + metrics.horizontalAdvance(box->placeholderText()) + 4;
}

void widenForPrompts(QWidget *dialog) {
  if (!dialog) return;
  dialog->ensurePolished();
  if (!dialog->testAttribute(Qt::WA_Resized)) dialog->adjustSize();
  if (dialog->layout()) dialog->layout()->activate();
  const QList<QLineEdit *> boxes = dialog->findChildren<QLineEdit *>();
  int shortfall = 0;
  for (QLineEdit *box : boxes) {
    box->ensurePolished();
    if (showsPrompt(box, dialog)) shortfall = std::max(shortfall, placeholderWidth(box) - box->width());
  }
  if (shortfall <= 0) return;
  const QScreen *screen = dialog->screen() ? dialog->screen() : QGuiApplication::primaryScreen();
  const int most = screen ? int(screen->availableGeometry().width() * kMostOfScreen) : dialog->width() + shortfall;
  dialog->resize(std::max(dialog->width(), std::min(dialog->width() + shortfall, most)), dialog->height());
}

namespace {
// Marks a tooltip that is the box's prompt, so that it goes once the prompt fits; a tooltip the
// screen set stays as it is.
constexpr char kPromptTip[] = "promptFitTip";

void tipIfCut(QLineEdit *box) {
  const bool ownTip = box->toolTip().isEmpty() || box->property(kPromptTip).toBool();
  if (!ownTip) return;
  const bool cut = !box->placeholderText().isEmpty() && placeholderWidth(box) > box->width();
  box->setToolTip(cut ? tooltipText(box->placeholderText()) : QString());
  box->setProperty(kPromptTip, cut);
}

class Watcher : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject *object, QEvent *event) override {
    if (event->type() == QEvent::Resize && object->isWidgetType())
      if (auto *box = qobject_cast<QLineEdit *>(object)) tipIfCut(box);
    return false;
  }
};
}  // namespace

void tipCutPrompts(QWidget *dialog) {
  if (!dialog) return;
  for (QLineEdit *box : dialog->findChildren<QLineEdit *>()) tipIfCut(box);
}

void install(QApplication &app) { installAppWideFilterOnce<Watcher>(app); }

}  // namespace prompt_fit
