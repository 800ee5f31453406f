#include "platform/ui/tooltip_beside.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QToolTip>

#include "platform/ui/app_theme.h"

namespace {

constexpr int kGap = 6;

QPointer<QLabel> &tip() {
  static QPointer<QLabel> label;
  return label;
}

// Owned by the window it shows over, so that it goes with it.
QLabel *tipLabel(QWidget *window) {
  if (tip() && tip()->parentWidget() != window) delete tip().data();
  if (!tip()) {
    auto *label = new QLabel(window);
    label->setObjectName(QStringLiteral("tooltipBeside"));
    label->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    label->setAttribute(Qt::WA_ShowWithoutActivating);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setTextFormat(Qt::PlainText);
    label->setMargin(6);
    tip() = label;
  }
  const ThemeColors &c = AppTheme::current();
  tip()->setStyleSheet(
      QStringLiteral("QLabel { background: %1; color: %2; border: 1px solid %3; border-radius: 6px; }")
          .arg(styleSheetColor(c.surface), styleSheetColor(c.onSurface), styleSheetColor(c.outlineVariant)));
  return tip();
}

class BesideFilter final : public QObject {
 public:
  BesideFilter(QWidget *control, QWidget *strip) : QObject(control), strip_(strip) {}

  bool eventFilter(QObject *watched, QEvent *event) override {
    auto *control = static_cast<QWidget *>(watched);
    switch (event->type()) {
      case QEvent::ToolTip:
        tooltip_beside::show(control, strip_, control->toolTip());
        return true;
      case QEvent::Leave:
      case QEvent::MouseButtonPress:
      case QEvent::Hide:
        tooltip_beside::hide();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  QPointer<QWidget> strip_;
};

}  // namespace

namespace tooltip_beside {

void show(QWidget *control, QWidget *strip, const QString &text) {
  if (!control || text.isEmpty()) {
    hide();
    return;
  }
  QToolTip::hideText();
  QLabel *label = tipLabel(control->window());
  label->setText(text);
  label->adjustSize();
  const QWidget *side = strip ? strip : control;
  const QRect stripRect(side->mapToGlobal(QPoint(0, 0)), side->size());
  const QWidget *window = side->window();
  const int windowMiddle = window->mapToGlobal(window->rect().center()).x();
  // Outside the strip, on the side the window's content lies.
  const bool contentOnTheLeft = stripRect.center().x() > windowMiddle;
  const int x = contentOnTheLeft ? stripRect.left() - kGap - label->width() : stripRect.right() + kGap;
  const int y = control->mapToGlobal(QPoint(0, control->height() / 2)).y() - label->height() / 2;
  label->move(x, y);
  label->show();
  label->raise();
}

void hide() {
  if (tip()) tip()->hide();
}

QWidget *shown() { return tip() && tip()->isVisible() ? tip().data() : nullptr; }

void install(QWidget *control, QWidget *strip) {
  if (control) control->installEventFilter(new BesideFilter(control, strip));
}

}  // namespace tooltip_beside
