// Reads a picture of a textbook page through the AI: the English text, its Arabic translation,
// the key words and grammar notes, as one JSON object. First the app's AI proxy, then the
// public chat-completion endpoint ("endpoints.chatFallback") when the deployment names it.
#pragma once
#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <optional>

#include "platform/core/json.h"
#include "services/ai_answer_bounds.h"

class CameraPageTranslatorService {
 public:
  // The primary route's time-out, then the fallback's: the longest a page may take.
  static constexpr int proxyTimeoutMs = 32000;
  static constexpr int fallbackTimeoutMs = 25000;
  // What the result sheet can hold of an answer: a page of text with its translation, and its
  // key words.
  static constexpr AiAnswerBounds answerBounds{.mostChars = 80000, .mostItems = 40, .mostTextChars = 30000};
  // The picture types a page may be read from.
  static QStringList acceptedImageTypes();

  static QString instruction();
  // The answer object, or nothing when neither route gave a usable one (with the reason when
  // the answer was more than the sheet holds).
  static QCoro::Task<AiReading<Json>> translatePageImage(QByteArray imageBytes);
  // Whether any route is set up at all.
  static bool isConfigured();
  // A fenced block ("```json ... ```") taken out, trimmed, parsed; an object or nothing.
  static std::optional<Json> parseFencedObject(const QString &content);
};
