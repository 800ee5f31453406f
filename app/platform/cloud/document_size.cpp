#include "platform/cloud/document_size.h"

#include <QStringList>

#include "platform/cloud/cloud_error.h"
#include "platform/cloud/timestamp.h"

namespace document_size {
namespace {
qint64 textBytes(const std::string &utf8) { return static_cast<qint64>(utf8.size()) + 1; }

qint64 valueBytes(const Json &value) {
  if (value.is_string()) return textBytes(value.get_ref<const std::string &>());
  if (value.is_number()) return 8;
  if (value.is_boolean() || value.is_null()) return 1;
  if (Timestamp::isTimestamp(value)) return 8;
  qint64 total = 0;
  if (value.is_array()) {
    for (const Json &item : value) total += valueBytes(item);
  } else if (value.is_object()) {
    for (auto it = value.begin(); it != value.end(); ++it) total += textBytes(it.key()) + valueBytes(*it);
  }
  return total;
}
}  // namespace

qint64 storedBytes(const QString &path, const Json &data) {
  qint64 name = 16;
  for (const QString &segment : path.split(QLatin1Char('/'), Qt::SkipEmptyParts))
    name += textBytes(segment.toStdString());
  return name + (data.is_object() ? valueBytes(data) : 0) + 32;
}

void requireWithinLimit(const QString &path, const Json &data) {
  const qint64 bytes = storedBytes(path, data);
  if (bytes <= kMaxBytes) return;
  throw CloudError::documents(
      QStringLiteral("invalid-argument"),
      QStringLiteral("Document %1 cannot be written because its size (%2 bytes) exceeds the maximum allowed size of "
                     "1,048,576 bytes.")
          .arg(path)
          .arg(bytes));
}
}  // namespace document_size
