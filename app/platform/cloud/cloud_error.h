// The one failure type of the cloud layer. Every async operation of Auth, Documents and Files
// reports a failure by throwing a CloudError out of its task, so `co_await` in a try block sees
// it; listeners pass it to their error callback instead. Screens match the code text
// ("email-already-in-use", "permission-denied", "object-not-found", ...), which is also part of
// what(): "[<service>/<code>] <message>", e.g. "[auth/wrong-password] The password is wrong.".
#pragma once
#include <QString>
#include <stdexcept>

class CloudError : public std::runtime_error {
 public:
  // service: "auth", "documents" or "files".
  CloudError(const QString &service, const QString &code, const QString &message);

  const QString &service() const { return service_; }
  const QString &code() const { return code_; }
  const QString &message() const { return message_; }
  // The whole text as what() gives it.
  QString text() const { return QString::fromUtf8(what()); }
  // How long the service asked the caller to wait before asking again, past the call's
  // deadline (its "Retry-After"); 0 when it asked nothing.
  int askedWaitSeconds() const { return askedWaitSeconds_; }
  CloudError withAskedWait(int seconds) const {
    CloudError copy = *this;
    copy.askedWaitSeconds_ = seconds;
    return copy;
  }

  static CloudError auth(const QString &code, const QString &message) {
    return {QStringLiteral("auth"), code, message};
  }
  static CloudError documents(const QString &code, const QString &message) {
    return {QStringLiteral("documents"), code, message};
  }
  static CloudError invalidArgument(const QString &problem) {
    return documents(QStringLiteral("invalid-argument"), problem);
  }
  static CloudError files(const QString &code, const QString &message) {
    return {QStringLiteral("files"), code, message};
  }

  // True when the failure is the store's refusal by its access rules.
  static bool isRefusal(const std::exception &failure) {
    const auto *error = dynamic_cast<const CloudError *>(&failure);
    return error && error->code() == QLatin1String("permission-denied");
  }

 private:
  QString service_;
  QString code_;
  QString message_;
  int askedWaitSeconds_ = 0;
};
