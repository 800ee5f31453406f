#include "platform/core/log.h"

#include <QDebug>

namespace logging {

static std::function<void(const QString &)> &sink() {
  static std::function<void(const QString &)> s;
  return s;
}

void line(const QString &text) {
  if (sink()) {
    sink()(text);
    return;
  }
  qDebug().noquote() << text;
}

void error(const QString &service, const QString &operation, const QString &err) {
  line(QStringLiteral("%1.%2 error: %3").arg(service, operation, err));
}

QString describe(const std::exception_ptr &failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception &e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    // Not a std::exception: nothing to read from it but that it happened.
  }
  return QStringLiteral("unknown error");
}

void setSinkForTesting(std::function<void(const QString &)> s) { sink() = std::move(s); }

}  // namespace logging
