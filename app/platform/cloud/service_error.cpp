#include "platform/cloud/service_error.h"

#include "platform/core/http_client.h"
#include "platform/core/json.h"

namespace service_error {

QString statusForHttp(int httpStatus) {
  // The HTTP mapping of the canonical codes, read backwards: several codes share 400 and 409, and
  // the one given is what a body without a status most often means.
  switch (httpStatus) {
    case 400:
      return QStringLiteral("INVALID_ARGUMENT");
    case 401:
      return QStringLiteral("UNAUTHENTICATED");
    case 403:
      return QStringLiteral("PERMISSION_DENIED");
    case 404:
      return QStringLiteral("NOT_FOUND");
    case 409:
      return QStringLiteral("ABORTED");
    case 412:
      return QStringLiteral("FAILED_PRECONDITION");
    case 429:
      return QStringLiteral("RESOURCE_EXHAUSTED");
    case 499:
      return QStringLiteral("CANCELLED");
    case 500:
      return QStringLiteral("INTERNAL");
    case 501:
      return QStringLiteral("UNIMPLEMENTED");
    case 502:  // a gateway in front of the service
    case 503:
      return QStringLiteral("UNAVAILABLE");
    case 504:
      return QStringLiteral("DEADLINE_EXCEEDED");
    default:
      return QStringLiteral("UNKNOWN");
  }
}

ServiceError fromObject(const Json &error, int httpStatus) {
  ServiceError out;
  out.httpStatus = httpStatus;
  if (error.is_object()) {
    out.message = json::string(error, "message");
    out.status = json::string(error, "status");
    const Json code = error.value("code", Json());
    // An error among a stream's results comes inside a completed answer: its own code counts.
    if (code.is_number_integer() && httpStatus < 300) out.httpStatus = code.get<int>();
  } else if (error.is_string()) {
    // The token service's OAuth form names the failure in lower case ("invalid_grant").
    out.message = json::toQ(error.get<std::string>()).toUpper();
  }
  if (out.status.isEmpty()) out.status = statusForHttp(out.httpStatus);
  return out;
}

ServiceError read(const HttpResponse &response) {
  const Json answer = response.json().value_or(Json());
  // A streaming call answers with a list of results; refused whole, the list holds the error.
  const Json *holder = &answer;
  if (answer.is_array()) {
    holder = nullptr;
    for (const Json &element : answer) {
      if (element.is_object() && element.contains("error")) {
        holder = &element;
        break;
      }
    }
  }
  if (!holder || !holder->is_object() || !holder->contains("error")) {
    return fromObject(Json(), response.status);
  }
  return fromObject((*holder)["error"], response.status);
}

}  // namespace service_error

QString ServiceError::code() const { return status.toLower().replace(QLatin1Char('_'), QLatin1Char('-')); }
