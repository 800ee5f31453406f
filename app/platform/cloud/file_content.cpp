#include "platform/cloud/file_content.h"

#include <QStringList>

namespace file_content {

QString typeOf(const QByteArray &head) {
  if (head.startsWith("%PDF-")) return QStringLiteral("application/pdf");
  if (head.startsWith("\xFF\xD8\xFF")) return QStringLiteral("image/jpeg");
  if (head.startsWith(QByteArray("\x89PNG\r\n\x1A\n", 8))) return QStringLiteral("image/png");
  if (head.startsWith("GIF87a") || head.startsWith("GIF89a")) return QStringLiteral("image/gif");
  if (head.size() >= 12 && head.startsWith("RIFF") && head.mid(8, 4) == "WEBP") return QStringLiteral("image/webp");
  return {};
}

bool matchesDeclaredType(const QByteArray &head, const QString &contentType) {
  static const QStringList known = {QStringLiteral("application/pdf"), QStringLiteral("image/jpeg"),
                                    QStringLiteral("image/png"), QStringLiteral("image/gif"),
                                    QStringLiteral("image/webp")};
  const QString declared = contentType.trimmed().toLower();
  // Any other image type is refused: it cannot be told from its bytes here.
  if (!known.contains(declared)) return !declared.startsWith(QLatin1String("image/"));
  return typeOf(head) == declared;
}

}  // namespace file_content
