#include "services/interaction_notice_title.h"

namespace interaction_notice {
namespace {
QString trimmedText(const Json &map, const char *key) { return json::string(map, key).trimmed(); }

// An older grouped like names up to six of its likers, newest first.
QString secondLiker(const Json &notice, const QString &first) {
  const auto names = notice.find("likerNames");
  if (names == notice.end() || !names->is_array()) return {};
  for (const Json &name : *names) {
    const QString text = name.is_string() ? json::toQ(name.get<std::string>()).trimmed() : QString();
    if (!text.isEmpty() && text != first) return text;
  }
  return {};
}

QString likeTitle(const Json &notice, const QString &actor, bool page) {
  const QString ending = page ? QStringLiteral(u" بصفحتك الشخصية") : QStringLiteral(u" بمنشورك");
  const auto count = notice.find("likesCount");
  const qint64 likers = count != notice.end() && count->is_number() ? qint64(count->get<double>()) : 1;
  if (likers <= 1) return QStringLiteral(u"أُعجب ") + actor + ending;
  const QString second = secondLiker(notice, actor);
  if (likers == 2 && !second.isEmpty())
    return QStringLiteral(u"أُعجب ") + actor + QStringLiteral(u" و") + second + ending;
  return QStringLiteral(u"أُعجب ") + actor + QStringLiteral(u" و") + QString::number(likers - 1) +
         (page ? QStringLiteral(u" آخرون بصفحتك") : QStringLiteral(u" آخرون بمنشورك"));
}
}  // namespace

QString unnamedActor() { return QStringLiteral(u"أحد المستخدمين"); }

QString title(const Json &notice) {
  const QString type = json::string(notice, "type", QStringLiteral("comment"));
  QString actor = trimmedText(notice, "actorName");
  if (actor.isEmpty()) actor = unnamedActor();
  if (type == QLatin1String("comment")) return QStringLiteral(u"تعليق جديد من ") + actor;
  if (type == QLatin1String("testimonial")) return QStringLiteral(u"تقييم جديد من ") + actor;
  if (type == QLatin1String("like")) return likeTitle(notice, actor, false);
  if (type == QLatin1String("profile_like")) return likeTitle(notice, actor, true);
  return QStringLiteral(u"تفاعل جديد");
}
}  // namespace interaction_notice
