// The one reading of a web link a person typed into a profile, a setting or a post, or that a
// stored record carries: the address it may open, or why it opens none. Only https addresses
// with a host open (no other scheme: javascript:, file:, http:, a messaging app's own), never
// with a user name before the host, and a field that names its service's hosts opens only
// those. A stored link is read again before it is opened, so a value written by another
// client or an older version is refused with the same reason.
//
//   const typed_link::Reading video = typed_link::web(u"رابط الفيديو التعريفي", text);
//   if (!video.refusal.isEmpty()) ... say it, open nothing
#pragma once
#include <QString>
#include <QStringList>
#include <QUrl>

namespace typed_link {

struct Reading {
  QUrl url;         // empty when refused, or when nothing was typed
  QString refusal;  // Arabic, naming the link; empty when it opens (or when nothing was typed)
};

// Whether the text starts with a scheme ("https:", "javascript:", "file:"), as a whole address
// does and a page or channel name does not.
bool hasScheme(const QString &typed);

// `what` names the link in the sentence ("رابط التليجرام"). Empty text reads as no link, with no
// refusal: every such field may be left empty.
Reading web(const QString &what, const QString &typed);
// The same, on one of `hosts` or a host under them ("m.facebook.com" under "facebook.com").
Reading webOn(const QString &what, const QString &typed, const QStringList &hosts);

}  // namespace typed_link
