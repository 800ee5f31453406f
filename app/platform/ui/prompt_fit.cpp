#include "platform/ui/prompt_fit.h"

#include <QGuiApplication>
#include <QLayout>
#include <QLineEdit>
#include <QScreen>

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

void tipCutPrompts(QWidget *dialog) {
  if (!dialog) return;
  for (QLineEdit *box : dialog->findChildren<QLineEdit *>()) {
    if (showsPrompt(box, dialog) && placeholderWidth(box) > box->width() && box->toolTip().isEmpty())
      box->setToolTip(tooltipText(box->placeholderText()));
  }
}

}  // namespace prompt_fit
