// A post's images: web addresses of uploaded pictures or inline JPEG data ("data:image..."),
// at most four, with the inline data of one post held under a fixed budget.
#pragma once
#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QStringList>
#include <optional>

#include "platform/core/json.h"

struct PickedImage {
  QByteArray bytes;
  QString name;
};

struct PreparedImages {
  QStringList images;
  bool skippedLarge = false;  // some inline images did not fit the post's budget
};

class PostMediaHelper {
 public:
  static constexpr int maxImages = 4;
  static constexpr int oneInlineLimit = 260000;
  static constexpr int firstBudget = 750000;
  static constexpr int secondBudget = 780000;
  static constexpr int hardBudget = 800000;

  static qsizetype estimateInlineDataBytes(const QStringList &images);
  static QStringList extractImageUrls(const Json &post);
  static std::optional<QByteArray> tryDecodeDataUri(const QString &image);
  static bool isInline(const QString &image) { return image.startsWith(QLatin1String("data:image")); }
  // Uploads (or inlines, then squeezes into the budget) each picked image after the current ones.
  static QCoro::Task<PreparedImages> prepare(QStringList current, QList<PickedImage> picked);
};
