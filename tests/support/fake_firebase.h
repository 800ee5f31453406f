// A loopback stand-in for the online cloud's REST interfaces (accounts, token refresh,
// documents, storage), enough for the cloud contract to run on the online backend. It keeps
// documents in an embedded store of its own, so the access rules installed in the process
// judge every request with the uid its id token names, as the real service judges the
// shipped security rules. Verification mails are written to "cloud_outbox" in the app data
// folder, as the embedded backend writes them.
#pragma once
#include <QHash>
#include <QString>
#include <QUrl>
#include <memory>
#include <utility>
#include <vector>

#include "platform/cloud/cloud_app.h"
#include "platform/core/json.h"

class FakeFirebase {
 public:
  FakeFirebase();  // listening on return
  ~FakeFirebase();

  // The options that point the online backend at this fake.
  CloudOptions options() const;
  QUrl url() const;

  // Writes as another device would, past the rules: the app learns of it only by reading.
  void writeDirectly(const QString &path, const Json &data);
  // Several documents so, in one commit.
  void writeDirectly(const std::vector<std::pair<QString, Json>> &documents);
  // Anonymous sign-in turned off in the project: new anonymous accounts are refused.
  void refuseAnonymousAccounts();
  // How many requests reached the fake.
  int requestCount() const;

  // The calls a test can have refused, each as the service answers it (fake_service_answers.h).
  enum class Call { documentRead, query, commit, accounts, tokenRenewal, storage, uploadPart };
  // The next `times` calls of this kind are refused with this HTTP status, applying nothing: 503
  // UNAVAILABLE (the service busy) or 429 RESOURCE_EXHAUSTED (over a quota); with a wait, the
  // refusal asks for it in "Retry-After" (seconds).
  void refuseNext(Call call, int httpStatus, int times = 1, int retryAfterSeconds = 0);
  // How the answer to a call the service carried out is lost on the way back.
  enum class LostAnswer {
    unavailable,    // the service applied it, then answered 503 UNAVAILABLE
    cutConnection,  // the connection is cut after the call was applied, without an answer
    neverAnswered,  // applied, and the answer never comes (the caller's deadline runs out)
    neverArrives,   // lost on the way there: not applied, and never answered
  };
  // The next call of this kind is carried out (but for neverArrives) and its answer lost so.
  void loseNextAnswer(Call call, LostAnswer how);
  // The next `times` calls of this kind meet a page of the network's instead of the service
  // (a captive portal's sign-in page: status 200, HTML), reaching nothing.
  void answerWithPageNext(Call call, int times = 1);
  // The next `times` queries answer their results and then, inside the same completed answer,
  // an UNAVAILABLE error: the service's stream broke after it began.
  void breakNextStreams(int times = 1);
  // The next `times` calls of this kind answer their head and half their body, then close.
  void cutNextTransfers(Call call, int times = 1);
  // Every id token issued so far is refused from now on, though its hour is not up (revoked, or
  // the service's clock ahead of the app's): 401 UNAUTHENTICATED from documents and storage,
  // INVALID_ID_TOKEN from the account service. The refresh tokens still renew them.
  void refuseIssuedIdTokens();
  // From now on documents and storage refuse every id token, renewed ones too, though the token
  // service still renews them (an account the service no longer lets in): 401 UNAUTHENTICATED.
  void refuseEveryIdToken();
  // The next part of an upload keeps the first half of its bytes, and its connection is cut
  // without an answer: the client must ask the upload's status to go on.
  void interruptNextUploadPart();
  // The document reads the service bills: each document read or returned by a query, and one for
  // a read of a missing document or a query that returns nothing; by what was read, a document's
  // path or a queried collection's. Commits and the rules' own reads are not counted.
  int billedReads() const;
  QHash<QString, int> billedReadsByTarget() const;

  static constexpr const char *kApiKey = "test-web-key";
  static constexpr const char *kProject = "tarnavelo-test";
  static constexpr const char *kBucket = "tarnavelo-test.appspot.com";

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
