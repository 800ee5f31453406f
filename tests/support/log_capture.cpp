#include "support/log_capture.h"

#include <QMutex>

namespace {
QMutex &guard() {
  static QMutex mutex;
  return mutex;
}
QList<LoggedMessage> &kept() {
  static QList<LoggedMessage> messages;
  return messages;
}
void keep(QtMsgType type, const QMessageLogContext &context, const QString &message) {
  const QMutexLocker lock(&guard());
  kept().append({QString::fromLatin1(context.category ? context.category : "default"), type, message});
}
}  // namespace

LogCapture::LogCapture() {
  {
    const QMutexLocker lock(&guard());
    kept().clear();
  }
  previous_ = qInstallMessageHandler(keep);
}

LogCapture::~LogCapture() { qInstallMessageHandler(previous_); }

QList<LoggedMessage> LogCapture::messages() const {
  const QMutexLocker lock(&guard());
  return kept();
}

QList<LoggedMessage> LogCapture::in(const QString &category) const {
  QList<LoggedMessage> found;
  for (const LoggedMessage &message : messages())
    if (message.category == category) found.append(message);
  return found;
}
