#include "session_end.h"

#include <QGuiApplication>
#include <QSessionManager>

#include "platform/core/preferences.h"
#include "runner_log.h"

void SaveWhenTheSessionEnds(QGuiApplication &application) {
  QObject::connect(&application, &QGuiApplication::commitDataRequest, &application, [](QSessionManager &) {
    qCInfo(lcRunner) << "Runner: the desktop session ends; the queued writes are saved";
    Preferences::flush();
  });
}
