// Where the online cloud's REST interfaces live for one deployment, from the "cloud.*"
// settings: the project, its web API key and storage bucket, and optionally one host that
// serves all of them under their own path prefixes (a local emulator). Nothing is built in:
// a deployment without a project id, key or bucket is "not set up", and every operation
// fails with "unavailable" saying so.
#pragma once
#include <QString>
#include <QUrl>

struct CloudOptions;

struct FirebaseEndpoints {
  QString apiKey;
  QString projectId;
  QString bucket;
  QUrl identity;                   // ".../v1/" of the account service
  QUrl token;                      // the token refresh address
  QUrl firestore;                  // ".../v1/" of the document service
  QUrl storage;                    // ".../v0/" of the file service
  int timeoutMs = 15000;           // whole request
  int pollIntervalMs = 10000;      // live queries: first wait between reads
  int pollMaxIntervalMs = 120000;  // the longest wait the back-off reaches
  // Why the deployment cannot be used; empty when it can.
  QString problem;

  static FirebaseEndpoints from(const CloudOptions &options);

  // "accounts:signUp" and its kin, with the key.
  QUrl accounts(const QString &method) const;
  QUrl tokenRefresh() const;
  // A path below ".../documents" ("teachers/u1", "teachers/u1:runQuery", ":commit").
  QUrl documents(const QString &pathAndVerb) const;
  // The object address of a stored file (its name encoded as one segment).
  QUrl object(const QString &objectPath) const;
  // The upload address for a new object.
  QUrl uploads(const QString &objectPath) const;
  QString documentsRoot() const;
};
