// Reads a picture of a textbook page through the AI: the English text, its Arabic translation,
// the key words and grammar notes, as one JSON object. First the app's AI proxy, then the
// public chat-completion endpoint ("endpoints.chatFallback") when the deployment names it.
#pragma once
#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <optional>

#include "platform/core/json.h"

class CameraPageTranslatorService {
 public:
  static QString instruction();
  // The answer object, or nothing when neither route gave a usable one.
  static QCoro::Task<std::optional<Json>> translatePageImage(QByteArray imageBytes);
  // Whether any route is set up at all.
  static bool isConfigured();
  // A fenced block ("```json ... ```") taken out, trimmed, parsed; an object or nothing.
  static std::optional<Json> parseFencedObject(const QString &content);
};
