#include "platform/cloud/auth.h"

#include "platform/cloud/failed_task.h"

#include <QCoroFuture>
#include <QPromise>
#include <memory>

QCoro::Task<CloudUser> Auth::signInAnonymously() {
  return failedTask<CloudUser>(CloudError::auth(QStringLiteral("operation-not-allowed"),
                                                QStringLiteral("This account service offers no anonymous accounts.")));
}

std::optional<CloudUser> Auth::signedInUser() const {
  std::optional<CloudUser> user = currentUser();
  if (user && user->isAnonymous) return std::nullopt;
  return user;
}

QCoro::Task<CloudUser> Auth::accountForWriting() {
  if (std::optional<CloudUser> user = currentUser()) co_return *user;
  if (guestSignIn_) {
    const QFuture<CloudUser> pending = *guestSignIn_;
    co_return co_await pending;
  }
  // Two accounts made for one guest would leave the first write under an account that is no
  // longer signed in.
  auto promise = std::make_shared<QPromise<CloudUser>>();
  guestSignIn_ = promise->future();
  promise->start();
  std::optional<CloudUser> made;
  std::exception_ptr failure;
  try {
    made = co_await signInAnonymously();
  } catch (...) {
    // Any failure: handed to every waiter of this sign-in, then rethrown below.
    failure = std::current_exception();
  }
  guestSignIn_.reset();
  if (failure) {
    promise->setException(failure);
    promise->finish();
    std::rethrow_exception(failure);
  }
  promise->addResult(*made);
  promise->finish();
  co_return *made;
}

ListenerRegistration Auth::authStateChanges(QObject *context, AuthStateCallback onChange) {
  return subscribe(authSubscribers_, context, std::move(onChange));
}

ListenerRegistration Auth::idTokenChanges(QObject *context, AuthStateCallback onChange) {
  return subscribe(tokenSubscribers_, context, std::move(onChange));
}

void Auth::notifyAuthStateChanged() {
  notify(authSubscribers_);
  notify(tokenSubscribers_);
}

void Auth::notifyIdTokenChanged() { notify(tokenSubscribers_); }

ListenerRegistration Auth::subscribe(std::vector<Subscriber> &list, QObject *context,
                                     const AuthStateCallback &onChange) {
  auto token = ListenerRegistration::makeToken(context, {});
  list.push_back({context, token, onChange});
  ListenerRegistration::post(context, token, [onChange, user = currentUser()] { onChange(user); });
  return ListenerRegistration(token);
}

void Auth::notify(std::vector<Subscriber> &list) {
  std::erase_if(list, [](const Subscriber &s) { return !s.token->active; });
  const std::optional<CloudUser> user = currentUser();
  for (const Subscriber &s : list) {
    ListenerRegistration::post(s.context, s.token, [fn = s.onChange, user] { fn(user); });
  }
}
