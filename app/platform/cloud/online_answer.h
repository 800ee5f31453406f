// Whether an answer is the online service's own. The service answers JSON, its content type
// saying so and its body of the kind the call expects; a page that a captive portal (the sign-in
// page of a hotel's or a school's network), a proxy or a filter puts in its place is not its
// answer, whatever its status: a success that is no JSON, a redirect (the service never
// redirects) or the network's own refusals (407, 511). Such a page is never taken for the
// service's success or for its "not found"; it fails as "foreign-answer", whose sentence says
// the network answered with a page that is not the cloud's.
#pragma once
#include <QString>
#include <optional>

#include "platform/cloud/cloud_error.h"
#include "platform/core/json.h"

struct HttpResponse;

namespace online_answer {

// Whether the content type names JSON.
bool namesJson(const HttpResponse &response);
// The body as JSON, when the content type names JSON and the body reads as it.
std::optional<Json> json(const HttpResponse &response);
// The same, holding an object (or a list).
std::optional<Json> object(const HttpResponse &response);
std::optional<Json> list(const HttpResponse &response);

// A completed answer that is not the service's: a success or a "not found" whose body is no JSON,
// a redirect, or the network's own refusal. (A success whose JSON lacks what the call expects is
// the caller's to refuse.) An error page of another status (a gateway's 502) is
// read by its status, as the service's front end sends such pages itself.
bool isForeign(const HttpResponse &response);

// The failure of an answer that is not the service's, for the service ("documents", "files",
// "auth") and what was asked.
CloudError foreign(const QString &service, const HttpResponse &response, const QString &what);

}  // namespace online_answer
