// The error answers of the tests' fake online cloud, in the forms the service's published API
// descriptions give and its official clients read:
// - every interface: {"error": {"code": <HTTP status>, "message": ..., "status": <canonical
//   name>}}, the status always there (google.rpc.Status as the JSON mapping of the REST
//   interfaces writes it);
// - the account service (Identity Toolkit v1) and its token service name the failure in the
//   message ("EMAIL_EXISTS", "INVALID_ID_TOKEN", "TOKEN_EXPIRED", "WEAK_PASSWORD : ...") with
//   "errors": [{"message", "domain": "global", "reason": "invalid"}] beside it;
// - a streaming call (runQuery) refused whole answers its status with the error inside a list,
//   [{"error": {...}}], which the service's own REST clients unwrap.
#pragma once
#include <QString>

#include "platform/core/json.h"
#include "platform/core/loopback_http_server.h"

namespace fake_answers {

using Response = LoopbackHttpServer::Response;

Response json(const Json &body, int status = 200);
// The common form, its status the canonical one of the HTTP status unless named.
Response error(int httpStatus, const QString &message, const QString &status = {});
// The account service's form: its failure code (and any words after " : ") as the message.
Response accountError(const QString &failure, int httpStatus = 400);
// The streaming form of a refused runQuery.
Response streamError(int httpStatus, const QString &message, const QString &status = {});
// What the service says when it is busy (503 UNAVAILABLE) or over a quota (429
// RESOURCE_EXHAUSTED), in the form of the interface asked.
Response passingRefusal(int httpStatus, bool streaming);
// A page of the network's in place of the service: a captive portal's sign-in page (200, HTML).
Response portalPage();

}  // namespace fake_answers
