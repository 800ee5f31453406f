// The embedded store as the fault tests handle it: opened as start-up opens it, in the current
// app data folder, and its file read as bytes.
#pragma once
#include <QFile>
#include <memory>

#include "platform/cloud/cloud_app.h"
#include "platform/core/folders.h"

inline std::shared_ptr<CloudApp> openStore() {
  return CloudApp::initialize(CloudOptions{.backend = QStringLiteral("embedded")});
}

inline QString storePath() { return Folders::appData() + QStringLiteral("/cloud.sqlite"); }

inline QByteArray bytesOf(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
