#include "platform/ui/card_elevation.h"

#include <QApplication>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QWidget>

#include "platform/ui/style_role.h"

namespace {

bool isCard(const QWidget *widget) { return hasStyleRole(widget, StyleRole::card); }

class CardWatcher final : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() == QEvent::Polish && watched->isWidgetType()) {
      auto *widget = static_cast<QWidget *>(watched);
      if (isCard(widget)) CardElevation::elevate(widget);
    }
    return false;
  }
};

}  // namespace

void CardElevation::elevate(QWidget *card) {
  if (!card || card->graphicsEffect()) return;
  auto *shadow = new QGraphicsDropShadowEffect(card);
  shadow->setBlurRadius(blurRadius);
  shadow->setOffset(0, offsetY);
  shadow->setColor(shadowColor());
  card->setGraphicsEffect(shadow);
}

void CardElevation::glow(QWidget *card, const QColor &color) {
  if (!card) return;
  auto *halo = qobject_cast<QGraphicsDropShadowEffect *>(card->graphicsEffect());
  if (!halo) {
    halo = new QGraphicsDropShadowEffect(card);
    card->setGraphicsEffect(halo);
  }
  halo->setBlurRadius(18);
  halo->setOffset(0, 0);
  QColor soft = color;
  soft.setAlphaF(0.45);
  halo->setColor(soft);
}

void CardElevation::install(QApplication &app) {
  static QObject *watcher = nullptr;
  if (watcher) return;
  watcher = new CardWatcher(&app);
  app.installEventFilter(watcher);
}
