// A loopback stand-in for the online cloud's REST interfaces (accounts, token refresh,
// documents, storage), enough for the cloud contract to run on the online backend. It keeps
// documents in an embedded store of its own, so the access rules installed in the process
// judge every request with the uid its id token names, as the real service judges the
// shipped security rules. Verification mails are written to "cloud_outbox" in the app data
// folder, as the embedded backend writes them.
#pragma once
#include <QString>
#include <QUrl>
#include <memory>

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
  // Anonymous sign-in turned off in the project: new anonymous accounts are refused.
  void refuseAnonymousAccounts();
  // How many requests reached the fake.
  int requestCount() const;

  static constexpr const char *kApiKey = "test-web-key";
  static constexpr const char *kProject = "tarnavelo-test";
  static constexpr const char *kBucket = "tarnavelo-test.appspot.com";

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
