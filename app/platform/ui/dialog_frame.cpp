#include "platform/ui/dialog_frame.h"

#include <QApplication>
#include <QDialog>
#include <QHash>
#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "platform/ui/app_theme.h"
#include "platform/ui/app_wide_filter.h"
#include "platform/ui/dim_layer.h"
#include "platform/ui/overlay_host.h"

namespace {

// The dialog's edge, painted over its content and passing every click through.
class DialogEdge final : public QWidget {
 public:
  explicit DialogEdge(QDialog *dialog) : QWidget(dialog) {
    setObjectName(QStringLiteral("dialogEdge"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
  }

 protected:
  void paintEvent(QPaintEvent *) override {
    QPainter painter(this);
    painter.setPen(QPen(AppTheme::current().controlEdge, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
};

DialogEdge *edgeOf(QDialog *dialog) {
  return dialog->findChild<DialogEdge *>(QStringLiteral("dialogEdge"), Qt::FindDirectChildrenOnly);
}

void placeEdge(QDialog *dialog) {
  DialogEdge *edge = edgeOf(dialog);
  if (!edge) edge = new DialogEdge(dialog);
  edge->setGeometry(dialog->rect());
  edge->show();
  edge->raise();
}

// The height a dialog may take: its window's, else the screen's.
int tallestFor(const QDialog *dialog) {
  if (const QWidget *parent = dialog->parentWidget(); parent && parent->window()->isVisible())
    return parent->window()->height();
  const QScreen *screen = dialog->screen();
  return screen ? screen->availableGeometry().height() : 0;
}

void keepWithinWindow(QDialog *dialog) {
  const int tallest = tallestFor(dialog);
  if (tallest <= 0) return;
  if (dialog->maximumHeight() > tallest) dialog->setMaximumHeight(tallest);
  if (dialog->height() > tallest) dialog->resize(dialog->width(), tallest);
}

// A body as tall as its rows want, down to what the window leaves it; it scrolls below that.
class FittingScroll final : public QScrollArea {
 public:
  using QScrollArea::QScrollArea;
  QSize sizeHint() const override {
    const QSize content = widget() ? widget()->sizeHint() : QSize();
    return {content.width() + verticalScrollBar()->sizeHint().width(), content.height()};
  }
  QSize minimumSizeHint() const override { return {QScrollArea::minimumSizeHint().width(), 80}; }
};

class DialogWatcher final : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject *watched, QEvent *event) override {
    if (!watched->isWidgetType()) return false;
    auto *dialog = qobject_cast<QDialog *>(watched);
    if (!dialog || !dialog->isWindow()) return false;
    switch (event->type()) {
      case QEvent::Show:
        placeEdge(dialog);
        keepWithinWindow(dialog);
        dim(dialog);
        break;
      case QEvent::Resize:
      case QEvent::LayoutRequest:
        if (DialogEdge *edge = edgeOf(dialog)) {
          edge->setGeometry(dialog->rect());
          edge->raise();
        }
        break;
      case QEvent::Hide:
        undim(dialog);
        break;
      default:
        break;
    }
    return false;
  }

 private:
  void dim(QDialog *dialog) {
    // A popup dialog holds the screen too: a click beside it only closes it.
    const bool holdsTheScreen = dialog->isModal() || dialog->windowType() == Qt::Popup;
    if (!holdsTheScreen || !dialog->parentWidget() || shades_.value(dialog)) return;
    // The whole area the screens take under the window's title bar, their own bars and sticky
    // headers too: nothing of it can be used while the dialog is open.
    QWidget *host = OverlayHost::of(dialog->parentWidget());
    if (!host) return;
    shades_.insert(dialog, new DimLayer(host));
    // The shade goes with the dialog however it ends (closed, deleted with its screen).
    if (!dialog->property("tarnaveloDimWatched").toBool()) {
      dialog->setProperty("tarnaveloDimWatched", true);
      connect(dialog, &QObject::destroyed, this, [this, dialog] { undim(dialog); });
    }
  }

  void undim(QDialog *dialog) {
    if (QPointer<DimLayer> layer = shades_.take(dialog)) layer->deleteLater();
  }

  // The shade each open dialog laid over its window; the key is never dereferenced.
  QHash<QDialog *, QPointer<DimLayer>> shades_;
};

}  // namespace

namespace dialog_frame {

void install(QApplication &app) { installAppWideFilterOnce<DialogWatcher>(app); }

QVBoxLayout *addScrollingBody(QVBoxLayout *dialogColumn) {
  auto *scroll = new FittingScroll;
  scroll->setObjectName(QStringLiteral("dialogScrollingBody"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto *inner = new QWidget(scroll);
  inner->setAutoFillBackground(false);
  scroll->viewport()->setAutoFillBackground(false);
  auto *body = new QVBoxLayout(inner);
  body->setContentsMargins(0, 0, 0, 0);
  scroll->setWidget(inner);
  dialogColumn->addWidget(scroll, 1);
  return body;
}

}  // namespace dialog_frame
