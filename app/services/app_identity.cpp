#include "services/app_identity.h"

#include <QUrlQuery>

#include "platform/core/bidi_text.h"
#include "platform/core/config.h"

namespace app_identity {
QString shownVersion() { return bidi::isolateLeftToRight(versionText); }
QString packageId() { return Config::value(QStringLiteral("app.packageId")); }
QString supportEmail() { return Config::value(QStringLiteral("maker.supportEmail")); }
QString siteAddress() { return Config::value(QStringLiteral("endpoints.siteHost")); }

QUrl privacyPolicyUrl() {
  QString host = Config::value(QStringLiteral("endpoints.webHost"));
  if (host.isEmpty()) return {};
  while (host.endsWith(QLatin1Char('/'))) host.chop(1);
  return QUrl(host + QStringLiteral("/privacy-policy"));
}

QUrl storePageUrl() {
  QUrl url(QStringLiteral("https://play.google.com/store/apps/details"));
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("id"), packageId());
  url.setQuery(query);
  return url;
}
}  // namespace app_identity
