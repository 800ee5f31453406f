// The messages the app logs while a LogCapture is alive, each with its category and level, as a
// user's log would show them; nothing is printed meanwhile.
#pragma once
#include <QList>
#include <QString>
#include <QtGlobal>

struct LoggedMessage {
  QString category;  // "tarnavelo.booking", ...
  QtMsgType level;
  QString text;
};

class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture &) = delete;
  LogCapture &operator=(const LogCapture &) = delete;

  QList<LoggedMessage> messages() const;
  // The messages of one category.
  QList<LoggedMessage> in(const QString &category) const;

 private:
  QtMessageHandler previous_;
};
