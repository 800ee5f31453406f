#include "platform/cloud/online_answer.h"

#include "platform/core/http_client.h"

namespace online_answer {

bool namesJson(const HttpResponse &response) {
  const QByteArray type = response.header("Content-Type").trimmed().toLower();
  const QByteArray essence = type.left(type.indexOf(';')).trimmed();
  return essence == "application/json" || (essence.startsWith("application/") && essence.endsWith("+json"));
}

namespace {

bool isRedirect(int status) { return status >= 300 && status < 400; }

}  // namespace

std::optional<Json> json(const HttpResponse &response) {
  if (!namesJson(response)) return std::nullopt;
  return response.json();
}

std::optional<Json> object(const HttpResponse &response) {
  std::optional<Json> answer = json(response);
  if (!answer || !answer->is_object()) return std::nullopt;
  return answer;
}

std::optional<Json> list(const HttpResponse &response) {
  std::optional<Json> answer = json(response);
  if (!answer || !answer->is_array()) return std::nullopt;
  return answer;
}

bool isForeign(const HttpResponse &response) {
  if (!response.error.isEmpty()) return false;  // no completed answer: a transport failure
  if (isRedirect(response.status) || response.status == 407 || response.status == 511) return true;
  // A page in place of a success or of "not found"; an empty success (a removal's 204) is no page.
  if ((response.ok() || response.status == 404) && !response.body.isEmpty() && !namesJson(response)) return true;
  return false;
}

CloudError foreign(const QString &service, const HttpResponse &response, const QString &what) {
  const QByteArray type = response.header("Content-Type").trimmed();
  return {service, QStringLiteral("foreign-answer"),
          QStringLiteral("The network answered with a page that is not the cloud's (HTTP %1, %2): %3")
              .arg(response.status)
              .arg(type.isEmpty() ? QStringLiteral("no content type") : QString::fromLatin1(type.left(80)), what)};
}

}  // namespace online_answer
