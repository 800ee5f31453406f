// What a failed answer of one of the online cloud's REST interfaces says, in whichever form the
// service sends it:
//   {"error": {"code": 403, "message": "...", "status": "PERMISSION_DENIED"}}   most calls
//   [{"error": {...}}]                                    a streaming call (runQuery) refused whole
//   {"error": "invalid_grant", "error_description": "..."}         the token service at times
//   an HTML page or nothing                                       a proxy or gateway in between
// The account service names its failures in the message ("EMAIL_EXISTS", "WEAK_PASSWORD : ...")
// beside the status. A form without a status takes the one its HTTP status stands for.
#pragma once
#include <QString>

#include "platform/core/json_fwd.h"

struct HttpResponse;

struct ServiceError {
  int httpStatus = 0;
  QString status;   // the canonical name: "PERMISSION_DENIED", "UNAVAILABLE", ...
  QString message;  // the service's own words, empty when it gave none

  // The cloud layer's code for the status: "permission-denied", "unavailable", ...
  QString code() const;
};

namespace service_error {

// The error a completed exchange carries (any status outside 2xx, any body).
ServiceError read(const HttpResponse &response);
// One error object, as a streaming call also sends it among its results.
ServiceError fromObject(const Json &error, int httpStatus);
// The canonical status an HTTP status stands for when the body names none.
QString statusForHttp(int httpStatus);

}  // namespace service_error
