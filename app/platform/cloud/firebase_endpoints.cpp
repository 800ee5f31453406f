#include "platform/cloud/firebase_endpoints.h"

#include <QUrlQuery>

#include "platform/cloud/cloud_app.h"
#include "platform/cloud/firestore_requests.h"
#include "platform/core/network_address_guard.h"

namespace {

QUrl withKey(QUrl url, const QString &apiKey) {
  QUrlQuery query(url);
  query.addQueryItem(QStringLiteral("key"), apiKey);
  url.setQuery(query);
  return url;
}

// A host that would carry tokens in the clear is refused unless it is this machine.
bool safeHost(const QUrl &host) {
  if (!host.isValid() || host.host().isEmpty()) return false;
  if (host.scheme() == QLatin1String("https")) return true;
  const QString name = host.host().toLower();
  return host.scheme() == QLatin1String("http") &&
         (name == QLatin1String("127.0.0.1") || name == QLatin1String("localhost") || name == QLatin1String("::1"));
}

int positiveOr(int value, int fallback) { return value > 0 ? value : fallback; }

}  // namespace

FirebaseEndpoints FirebaseEndpoints::from(const CloudOptions &options) {
  FirebaseEndpoints e;
  e.apiKey = options.apiKey.trimmed();
  e.projectId = options.projectId.trimmed();
  e.bucket = options.storageBucket.trimmed();
  e.timeoutMs = positiveOr(options.requestTimeoutMs, e.timeoutMs);
  e.pollIntervalMs = positiveOr(options.pollIntervalMs, e.pollIntervalMs);
  e.pollMaxIntervalMs = std::max(e.pollIntervalMs, positiveOr(options.pollMaxIntervalMs, e.pollMaxIntervalMs));
  const QString host = options.emulatorHost.trimmed();
  if (host.isEmpty()) {
    e.identity = QUrl(QStringLiteral("https://identitytoolkit.googleapis.com/v1/"));
    e.token = QUrl(QStringLiteral("https://securetoken.googleapis.com/v1/token"));
    e.firestore = QUrl(QStringLiteral("https://firestore.googleapis.com/v1/"));
    e.storage = QUrl(QStringLiteral("https://firebasestorage.googleapis.com/v0/"));
  } else {
    const QUrl base(host.endsWith(QLatin1Char('/')) ? host : host + QLatin1Char('/'));
    if (!safeHost(base))
      e.problem = QStringLiteral("cloud.emulatorHost must be an https address or one on this machine");
    e.identity = base.resolved(QUrl(QStringLiteral("identitytoolkit.googleapis.com/v1/")));
    e.token = base.resolved(QUrl(QStringLiteral("securetoken.googleapis.com/v1/token")));
    e.firestore = base.resolved(QUrl(QStringLiteral("v1/")));
    e.storage = base.resolved(QUrl(QStringLiteral("v0/")));
  }
  QStringList missing;
  if (e.projectId.isEmpty()) missing << QStringLiteral("cloud.projectId");
  if (e.apiKey.isEmpty()) missing << QStringLiteral("cloud.apiKey");
  if (e.bucket.isEmpty()) missing << QStringLiteral("cloud.storageBucket");
  if (!missing.isEmpty())
    e.problem = QStringLiteral("the online cloud is not set up (missing %1)").arg(missing.join(QStringLiteral(", ")));
  // Ids go into URL paths: they must stay one segment each.
  for (const QString &id : {e.projectId, e.bucket}) {
    if (id.contains(QLatin1Char('/')) || id.contains(QLatin1Char('?')) || id.contains(QLatin1Char('#'))) {
      e.problem = QStringLiteral("cloud.projectId and cloud.storageBucket must be plain names");
    }
  }
  return e;
}

QUrl FirebaseEndpoints::accounts(const QString &method) const {
  // Appended to the path: resolved as a relative address, "accounts:" would read as a scheme.
  QUrl url = identity;
  url.setPath(identity.path() + QStringLiteral("accounts:") + method);
  return withKey(url, apiKey);
}

QUrl FirebaseEndpoints::tokenRefresh() const { return withKey(token, apiKey); }

QString FirebaseEndpoints::documentsRoot() const { return firestore_requests::documentsRoot(projectId); }

QUrl FirebaseEndpoints::documents(const QString &pathAndVerb) const {
  QUrl url = firestore;
  QString path = url.path() + documentsRoot();
  if (!pathAndVerb.isEmpty() && !pathAndVerb.startsWith(QLatin1Char(':'))) path += QLatin1Char('/');
  url.setPath(path + pathAndVerb);
  return url;
}

QUrl FirebaseEndpoints::object(const QString &objectPath) const {
  QUrl url = storage;
  // The object name is one segment: its "/" travel encoded.
  url.setPath(url.path() + QStringLiteral("b/") + bucket + QStringLiteral("/o/") +
                  QString::fromLatin1(QUrl::toPercentEncoding(objectPath)),
              QUrl::TolerantMode);
  return url;
}

QUrl FirebaseEndpoints::uploads(const QString &objectPath) const {
  QUrl url = storage;
  url.setPath(url.path() + QStringLiteral("b/") + bucket + QStringLiteral("/o"));
  url.setQuery(QStringLiteral("name=") + QString::fromLatin1(QUrl::toPercentEncoding(objectPath)), QUrl::TolerantMode);
  return url;
}
