#include "library/library_hosts.h"

#include "platform/core/config.h"

namespace {
QString setting(const char *key, const char *fallback) {
  const QString value = Config::value(QString::fromLatin1(key));
  return value.isEmpty() ? QString::fromLatin1(fallback) : value;
}
}  // namespace

QString LibraryHosts::driveFileHost() { return setting("library.driveFileHost", "drive.google.com"); }
QString LibraryHosts::driveDownloadHost() {
  return setting("library.driveDownloadHost", "drive.usercontent.google.com");
}
QString LibraryHosts::driveImageHost() { return setting("library.driveImageHost", "lh3.googleusercontent.com"); }
QString LibraryHosts::documentViewerHost() { return setting("library.documentViewerHost", "docs.google.com"); }
QUrl LibraryHosts::catalogueHost() { return QUrl(Config::value(QStringLiteral("endpoints.catalogHost"))); }
QUrl LibraryHosts::siteRoot() {
  const QString root = Config::value(QStringLiteral("library.siteRoot"));
  return root.isEmpty() ? catalogueHost() : QUrl(root);
}
QString LibraryHosts::blogHost() {
  const QString host = Config::value(QStringLiteral("library.blogHost"));
  return host.isEmpty() ? siteRoot().host() : host;
}
QUrl LibraryHosts::bloggerHost() { return QUrl(setting("endpoints.bloggerHost", "https://www.blogger.com")); }
QString LibraryHosts::blogId() { return Config::value(QStringLiteral("library.blogId")); }
bool LibraryHosts::loopbackLinksAllowed() {
  return Config::value(QStringLiteral("library.allowLoopbackLinks")) == QLatin1String("true");
}
