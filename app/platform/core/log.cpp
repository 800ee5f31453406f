#include "platform/core/log.h"

#include <QtGlobal>
#include <cstring>

namespace logging {

namespace {

std::function<void(const QString &)> &sink() {
  static std::function<void(const QString &)> s;
  return s;
}

QtMessageHandler &previousHandler() {
  static QtMessageHandler handler = nullptr;
  return handler;
}

bool isAppCategory(const char *category) {
  static constexpr char kPrefix[] = "tarnavelo.";
  return category && std::strncmp(category, kPrefix, sizeof kPrefix - 1) == 0;
}

void capture(QtMsgType type, const QMessageLogContext &context, const QString &message) {
  if (sink() && isAppCategory(context.category)) {
    sink()(message);
    return;
  }
  if (previousHandler()) previousHandler()(type, context, message);
}

}  // namespace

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

void setSinkForTesting(std::function<void(const QString &)> s) {
  const bool capturing = static_cast<bool>(sink());
  sink() = std::move(s);
  if (sink() && !capturing) {
    previousHandler() = qInstallMessageHandler(capture);
  } else if (!sink() && capturing) {
    qInstallMessageHandler(previousHandler());
    previousHandler() = nullptr;
  }
}

}  // namespace logging
