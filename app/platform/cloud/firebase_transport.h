// How every service of the online backend sends a call to the online cloud: within one deadline
// for the whole call, however many times it is sent; with the signed-in account's id token; once
// more with a renewed token when the service refuses the token before its time (revoked, or the
// service's clock ahead of this one); and again after a passing failure the call may repeat
// (cloud_retry.h), each wait longer than the last.
#pragma once
#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QPair>
#include <QUrl>
#include <functional>
#include <memory>

#include "platform/cloud/cloud_retry.h"
#include "platform/core/http_client.h"
#include "platform/core/work_under_way.h"

class FirebaseAuth;

struct OnlineRequest {
  QByteArray method = "POST";
  QUrl url;
  QByteArray body;
  QByteArray contentType;
  QList<QPair<QByteArray, QByteArray>> headers;
};

struct OnlineCall {
  // The request carrying this id token (empty when nobody is signed in, or for a call without
  // one); built again for each sending.
  std::function<OnlineRequest(const QString &idToken)> build;
  cloud_retry::Call retry;
  int deadlineMs = 15000;
  qint64 maxBytes = HttpRequestOptions().maxBytes;
  // The session whose token the call carries; none for a call that carries no token.
  std::shared_ptr<FirebaseAuth> session;
  // Whether an answer refuses the token it carried; by default a 401.
  std::function<bool(const HttpResponse &)> refusesToken;
};

// The last answer of a call, with what the sending learned on the way.
struct OnlineAnswer : HttpResponse {
  int attempts = 0;  // how many times the call went out
  // The token the call carried was refused again once renewed: the session itself is over.
  bool sessionEnded = false;
  // The service asked the caller to wait this long (Retry-After) before asking again, past what
  // the call's deadline allowed; 0 when it did not.
  int askedWaitSeconds = 0;
};

namespace firebase_transport {

// The last answer: a success, a failure that may not or need not be sent again, or the last of
// the attempts. A deadline spent between attempts answers as a time-out.
QCoro::Task<OnlineAnswer> send(OnlineCall call);

// The calls sent and not yet answered, their waits between attempts included, and the work that
// learns a change's outcome after its caller gave up on it: what a test lets end before its
// program does, so no call is left waiting.
int callsUnderWay();
WorkUnderWay &calls();

}  // namespace firebase_transport
