#include "platform/cloud/listener_registration.h"

#include <QCoreApplication>
#include <QMetaObject>

void ListenerRegistration::remove() {
  if (!token_ || !token_->active) return;
  token_->active = false;
  if (auto unhook = std::move(token_->unhook)) unhook();
}

std::shared_ptr<ListenerRegistration::Token> ListenerRegistration::makeToken(QObject *context,
                                                                             std::function<void()> unhook) {
  auto token = std::make_shared<Token>();
  token->unhook = std::move(unhook);
  if (context) {
    std::weak_ptr<Token> weak = token;
    QObject::connect(context, &QObject::destroyed, [weak] {
      if (auto t = weak.lock()) ListenerRegistration(t).remove();
    });
  }
  return token;
}

void ListenerRegistration::post(QObject *context, const std::weak_ptr<Token> &token, std::function<void()> fn) {
  QObject *target = context ? context : QCoreApplication::instance();
  QMetaObject::invokeMethod(
      target,
      [token, fn = std::move(fn)] {
        auto t = token.lock();
        if (t && t->active) fn();
      },
      Qt::QueuedConnection);
}
