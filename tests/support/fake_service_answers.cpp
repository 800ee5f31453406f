#include "fake_service_answers.h"

#include "platform/cloud/service_error.h"

namespace fake_answers {

namespace {
Json errorObject(int httpStatus, const QString &message, const QString &status) {
  return Json{{"code", httpStatus},
              {"message", json::toStd(message)},
              {"status", json::toStd(status.isEmpty() ? service_error::statusForHttp(httpStatus) : status)}};
}
}  // namespace

Response json(const Json &body, int status) {
  Response r;
  r.status = status;
  r.contentType = "application/json; charset=utf-8";
  r.body = json::dump(body);
  return r;
}

Response error(int httpStatus, const QString &message, const QString &status) {
  return json(Json{{"error", errorObject(httpStatus, message, status)}}, httpStatus);
}

Response accountError(const QString &failure, int httpStatus) {
  Json body = errorObject(httpStatus, failure, {});
  body["errors"] = Json::array({Json{{"message", json::toStd(failure)}, {"domain", "global"}, {"reason", "invalid"}}});
  return json(Json{{"error", body}}, httpStatus);
}

Response streamError(int httpStatus, const QString &message, const QString &status) {
  return json(Json::array({Json{{"error", errorObject(httpStatus, message, status)}}}), httpStatus);
}

Response passingRefusal(int httpStatus, bool streaming) {
  const QString message =
      httpStatus == 429 ? QStringLiteral("Quota exceeded.") : QStringLiteral("The service is currently unavailable.");
  return streaming ? streamError(httpStatus, message) : error(httpStatus, message);
}

Response portalPage() {
  Response r;
  r.status = 200;
  r.contentType = "text/html; charset=utf-8";
  r.body =
      "<!DOCTYPE html><html><head><title>Sign in to the network</title></head>"
      "<body><form action=\"/login\"><input name=\"room\"><button>Connect</button></form></body></html>";
  return r;
}

}  // namespace fake_answers
