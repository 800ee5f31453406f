// The handle of a live listener (documents, queries, auth state). remove() stops deliveries,
// including ones already queued; a listener also ends when its context object is destroyed.
// Dropping the handle does not end the listener, so a screen may rely on its context alone.
#pragma once
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class ListenerRegistration {
 public:
  // The shared state of one listener: whether it is still live, and how to unhook it.
  struct Token {
    bool active = true;
    std::function<void()> unhook;
  };

  ListenerRegistration() = default;
  explicit ListenerRegistration(std::shared_ptr<Token> token) : token_(std::move(token)) {}

  bool isActive() const { return token_ && token_->active; }
  void remove();

  // Creates a token that unhooks itself when the context dies.
  static std::shared_ptr<Token> makeToken(QObject *context, std::function<void()> unhook);
  // Runs fn on the context's event loop later, unless the token has ended by then.
  static void post(QObject *context, const std::weak_ptr<Token> &token, std::function<void()> fn);

 private:
  std::shared_ptr<Token> token_;
};
