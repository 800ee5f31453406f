// The app's name, version and the maker's addresses as screens show them. The addresses are
// deployment settings ("endpoints.webHost", "endpoints.siteHost", "app.packageId",
// "maker.supportEmail"); an unset one shows empty.
#pragma once
#include <QString>
#include <QUrl>

namespace app_identity {
inline const QString versionText = QStringLiteral("2.0.0 (Build 78)");
// The version as a line shows it: one left-to-right piece, so that an Arabic line does not set
// its number after its brackets ("(Build 78) 2.0.0").
QString shownVersion();
QString packageId();
QString supportEmail();
QString siteAddress();
// The web host with "/privacy-policy"; empty without a web host.
QUrl privacyPolicyUrl();
// The Google Play page of the app.
QUrl storePageUrl();
}  // namespace app_identity
