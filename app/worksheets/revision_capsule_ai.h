// The AI client the revision capsule asks: the app's AI proxy client once this build has one.
// Until then AI is not set up and every request answers nothing; tests put their own client in.
#pragma once
#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "platform/json.h"

class RevisionCapsuleAi {
 public:
  using Client = std::function<QCoro::Task<std::optional<QString>>(Json contents, QStringList models, Json generationConfig)>;

  // Whether a request can be sent at all.
  static bool isConfigured();
  // What the teacher reads when AI is not set up.
  static QString notConfiguredMessage();
  // The model's answer text, or nothing on any failure.
  static QCoro::Task<std::optional<QString>> generateText(Json contents, QStringList models, Json generationConfig);

  // An empty client restores the app's own.
  static void setClientForTesting(Client client);
};
