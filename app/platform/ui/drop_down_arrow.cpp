#include "platform/ui/drop_down_arrow.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/core/image_codec.h"
#include "platform/ui/icons.h"

QString dropDownArrowFile(const QColor &color) {
  static QTemporaryDir folder;
  if (!folder.isValid()) return {};
  QString path = folder.filePath(QStringLiteral("arrow_%1.png").arg(color.rgba(), 8, 16, QLatin1Char('0')));
  // Drawn at twice its size so that it stays sharp on a high-density screen.
  if (!QFileInfo::exists(path) &&
      !ImageCodec::writePngFile(Icons::pixmap(QStringLiteral("arrow_drop_down"), color, 40).toImage(), path))
    return {};
  return path;
}
