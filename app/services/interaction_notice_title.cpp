/*
 * Words a notice as an Arabic title and body from its JSON fields, keeping no state between calls.
 * title chooses the phrase by type and leaves the two like kinds to likeTitle, which also counts
 * the likers; body quotes the notice's text or falls back to a fixed line. Missing fields are
 * expected: without a type a notice reads as a comment, and without a name it gets a general
 * actor.
 */
#include "services/interaction_notice_title.h"

#include <QRegularExpression>

namespace interaction_notice {
namespace {
QString trimmedText(const Json &map, const char *key) { return json::string(map, key).trimmed(); }

// An older grouped like names up to six of its likers, newest first.
QString secondLiker(const Json &notice, const QString &first) {
  const auto names = notice.find("likerNames");
  if (names == notice.end() || !names->is_array()) return {};
  for (const Json &name : *names) {
    // An item that is not a string becomes empty and is passed over like a blank name.
    const QString text = name.is_string() ? json::toQ(name.get<std::string>()).trimmed() : QString();
    if (!text.isEmpty() && text != first) return text;
  }
  return {};
}

QString likeTitle(const Json &notice, const QString &actor, const QString &firstName, bool page) {
  const QString ending = page ? QStringLiteral(u" بصفحتك الشخصية") : QStringLiteral(u" بمنشورك");
  const auto count = notice.find("likesCount");
  // A missing or non-numeric count means one liker, and a fraction is cut off, so 2.9 counts as 2.
  const qint64 likers = count != notice.end() && count->is_number() ? qint64(count->get<double>()) : 1;
  if (likers <= 1) return QStringLiteral(u"أُعجب ") + actor + ending;
  const QString second = secondLiker(notice, firstName);
  // Two likers are both named when the second name is known. Otherwise the rest are counted: 5
  // likers give the actor and 4 others.
  if (likers == 2 && !second.isEmpty())
    return QStringLiteral(u"أُعجب ") + actor + QStringLiteral(u" و") + second + ending;
  return QStringLiteral(u"أُعجب ") + actor + QStringLiteral(u" و") + QString::number(likers - 1) +
         (page ? QStringLiteral(u" آخرون بصفحتك") : QStringLiteral(u" آخرون بمنشورك"));
}

// Runs of white space as one space, trimmed, and cut to limit characters with "...".
QString squeezed(const QString &text, int limit) {
  static const QRegularExpression spaces(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
  // White space is collapsed before the cut, so padding and line breaks do not use up the limit.
  const QString s = QString(text).replace(spaces, QStringLiteral(" ")).trimmed();
  return s.size() > limit ? s.left(limit) + QStringLiteral("...") : s;
}

QString quoted(const QString &s) { return QLatin1Char('"') + s + QLatin1Char('"'); }
}  // namespace

QString unnamedActor() { return QStringLiteral(u"أحد المستخدمين"); }
QString unnamedStudent() { return QStringLiteral(u"طالب بالمكتبة"); }

QString actorShown(const Json &notice) {
  const QString actor = trimmedText(notice, "actorName");
  if (actor.isEmpty())
    return json::string(notice, "actorRole") == QLatin1String("student") ? unnamedStudent() : unnamedActor();
  // The tick marks a claimed name and is reached only with a real name, so a general actor does
  // not get one.
  return json::boolean(notice, "actorNameClaimed") ? actor + QStringLiteral(u" ✔") : actor;
}

QString title(const Json &notice) {
  const QString type = json::string(notice, "type", QStringLiteral("comment"));
  const QString actor = actorShown(notice);
  if (type == QLatin1String("comment")) return QStringLiteral(u"تعليق جديد من ") + actor;
  if (type == QLatin1String("testimonial")) return QStringLiteral(u"تقييم جديد من ") + actor;
  // Taken without the tick, so that it can match the plain names in likerNames and the actor is
  // not named twice.
  const QString firstName = trimmedText(notice, "actorName");
  if (type == QLatin1String("like")) return likeTitle(notice, actor, firstName, false);
  if (type == QLatin1String("profile_like")) return likeTitle(notice, actor, firstName, true);
  // A kind unknown here still gets a general title instead of an empty one.
  return QStringLiteral(u"تفاعل جديد");
}

QString body(const Json &notice) {
  // A body an older version stored is shown as it was.
  if (notice.contains("body") && !notice.contains("text")) return json::string(notice, "body");
  const QString type = json::string(notice, "type", QStringLiteral("comment"));
  if (type == QLatin1String("profile_like"))
    return QStringLiteral(u"شكراً وتقديراً لمجهودك ومذكراتك في المكتبة — اضغط لفتح صفحتك");
  if (type == QLatin1String("like")) {
    const QString snippet = squeezed(json::string(notice, "text"), 70);
    return snippet.isEmpty() ? QStringLiteral(u"اضغط لفتح المنشور وعرض التفاعلات") : quoted(snippet);
  }
  const QString text = squeezed(json::string(notice, "text"), 90);
  return text.isEmpty() ? QStringLiteral(u"تفاعل جديد على صفحتك") : quoted(text);
}
}  // namespace interaction_notice
