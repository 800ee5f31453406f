#include "shell/deep_link_route.h"

#include <QUrl>
#include <QUrlQuery>

#include "online_exams/online_exam_lookup.h"

namespace {

bool isOwnScheme(const QString &scheme) {
  return scheme == QLatin1String("vespra") || scheme == QLatin1String("tarnavelo");
}

std::optional<QString> query(const QUrlQuery &q, const QString &key) {
  if (!q.hasQueryItem(key)) return std::nullopt;
  return q.queryItemValue(key, QUrl::FullyDecoded);
}

std::optional<QString> trimmedOrNone(const std::optional<QString> &value) {
  if (!value || value->trimmed().isEmpty()) return std::nullopt;
  return value->trimmed();
}

std::optional<QString> webOnly(const std::optional<QString> &address) {
  if (address && !address->isEmpty() && !deep_link::isWebAddress(*address)) return std::nullopt;
  return address;
}

}  // namespace

namespace deep_link {

QStringList makerDomains() { return online_exam_lookup::makerDomains(); }

bool isMakerHost(const QString &host, const QStringList &domains) {
  const QString h = host.toLower();
  if (h.isEmpty()) return false;
  return std::any_of(domains.begin(), domains.end(), [&](const QString &domain) {
    const QString d = domain.toLower();
    return !d.isEmpty() && (h == d || h.endsWith(QLatin1Char('.') + d));
  });
}

bool isWebAddress(const QString &address) {
  const QUrl url(address, QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
         !url.host().isEmpty();
}

DeepLinkRoute route(const QString &link, const QStringList &domains) {
  DeepLinkRoute out;
  const QUrl url(link.trimmed(), QUrl::StrictMode);
  if (!url.isValid()) return out;
  const QString scheme = url.scheme().toLower();
  const QString path = url.path().toLower();
  const QUrlQuery q(url);

  const bool examForm = q.hasQueryItem(QStringLiteral("examId")) || q.hasQueryItem(QStringLiteral("examCode")) ||
                        q.hasQueryItem(QStringLiteral("code")) || path.startsWith(QLatin1String("/exam")) ||
                        (isOwnScheme(scheme) && path.contains(QLatin1String("exam")));
  if (examForm) {
    const OnlineExamLookup lookup = online_exam_lookup::parseExamLookupFromInput(link, domains);
    if ((lookup.examId && !lookup.examId->isEmpty()) || (lookup.shareCode && !lookup.shareCode->isEmpty())) {
      out.kind = DeepLinkRoute::Kind::onlineExam;
      out.examId = lookup.examId;
      out.shareCode = lookup.shareCode;
      return out;
    }
  }

  QString slug = (q.hasQueryItem(QStringLiteral("teacher")) ? query(q, QStringLiteral("teacher"))
                                                            : query(q, QStringLiteral("teacherSlug")))
                     .value_or(QString())
                     .trimmed();
  const bool appPath = path.startsWith(QLatin1String("/t/")) || path.startsWith(QLatin1String("/app/"));
  if (slug.isEmpty() && appPath) {
    const QStringList segments = url.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (segments.size() >= 2) {
      static const QStringList notSlugs{QStringLiteral("icon.png"), QStringLiteral("manifest.json"),
                                        QStringLiteral("api")};
      if (segments.size() < 3 || !notSlugs.contains(segments[2].toLower())) slug = segments[1];
    }
  }
  if (!slug.isEmpty()) {
    out.kind = DeepLinkRoute::Kind::academy;
    out.teacherSlug = slug;
    out.studentCode = trimmedOrNone(q.hasQueryItem(QStringLiteral("sc")) ? query(q, QStringLiteral("sc"))
                                                                         : query(q, QStringLiteral("studentCode")));
    out.initialTool = trimmedOrNone(query(q, QStringLiteral("tool")));
    return out;
  }

  if (!isOwnScheme(scheme)) {
    // Only the maker's own web pages, over the web's own schemes, lead anywhere.
    if ((scheme != QLatin1String("http") && scheme != QLatin1String("https")) || !isMakerHost(url.host(), domains))
      return out;
    if (path.contains(QLatin1String("privacy"))) {
      out.kind = DeepLinkRoute::Kind::privacy;
      return out;
    }
    out.kind = DeepLinkRoute::Kind::libraryFile;
    out.postId = query(q, QStringLiteral("id"));
    out.address = link.trimmed();
    return out;
  }
  out.kind = DeepLinkRoute::Kind::libraryFile;
  out.postId = query(q, QStringLiteral("id"));
  out.address = webOnly(query(q, QStringLiteral("url")));
  return out;
}

}  // namespace deep_link
