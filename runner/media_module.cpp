#include "media_module.h"

#include <QLibrary>

#include "media/qt_media.h"
#include "platform/core/core_log.h"

const QtMedia *loadQtMedia(const QString &folder) {
  // The platform's prefix and suffix are added: libtarnavelo_media.so, tarnavelo_media.dll.
  QLibrary module(folder + QStringLiteral("/tarnavelo_media"));
  using Open = const QtMedia *(*)();
  const auto open = reinterpret_cast<Open>(module.resolve("tarnavelo_qt_media"));
  if (!open) {
    qCWarning(lcPlatformCore).noquote() << "Media.open error:" << module.errorString();
    return nullptr;
  }
  return open();  // QLibrary leaves the module loaded when it goes
}
