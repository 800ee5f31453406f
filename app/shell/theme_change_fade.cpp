#include "shell/theme_change_fade.h"

#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPropertyAnimation>

#include "platform/core/clock.h"

void ThemeChangeFade::run(QWidget *root, const std::function<void()> &apply) {
  if (!root || !root->isVisible() || root->size().isEmpty()) {
    apply();
    return;
  }
  // A switch during a running fade starts from what is on screen now, old picture included.
  const QPixmap before = root->grab();
  apply();
  auto *overlay = new QLabel(root);
  overlay->setObjectName(QStringLiteral("themeChangeFade"));
  overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
  overlay->setPixmap(before);
  overlay->setGeometry(root->rect());
  auto *effect = new QGraphicsOpacityEffect(overlay);
  effect->setOpacity(1.0);
  overlay->setGraphicsEffect(effect);
  overlay->show();
  overlay->raise();
  auto *fade = new QPropertyAnimation(effect, "opacity", overlay);
  fade->setDuration(Clock::scaled(durationMs));
  fade->setEasingCurve(QEasingCurve::Linear);
  fade->setStartValue(1.0);
  fade->setEndValue(0.0);
  QObject::connect(fade, &QPropertyAnimation::finished, overlay, &QObject::deleteLater);
  fade->start(QAbstractAnimation::DeleteWhenStopped);
}
