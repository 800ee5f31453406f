#include "services/ai_failure_message.h"

namespace ai_failure_message {

QString of(GeminiFailure failure, const QString &noConnection, const QString &meanwhile) {
  switch (failure) {
    case GeminiFailure::notConfigured:
      return GeminiProxyService::notConfiguredMessage();
    case GeminiFailure::unreachable:
      return noConnection;
    case GeminiFailure::none:
      // Text came, but only white space: an answer that holds nothing.
      failure = GeminiFailure::noText;
      break;
    case GeminiFailure::timedOut:
    case GeminiFailure::serverError:
    case GeminiFailure::unreadable:
    case GeminiFailure::noText:
    case GeminiFailure::tooLarge:
      break;
  }
  const QString reason = GeminiProxyService::failureReason(failure);
  return meanwhile.isEmpty() ? reason : reason + QLatin1Char(' ') + meanwhile;
}

}  // namespace ai_failure_message
