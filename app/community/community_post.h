// The community post document: what the composer and the editor write, how a passcode is
// kept (salted hash, never the code), and the readers' conventions.
#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/core/json.h"

// The choices of the composer and the editor.
struct PostDraft {
  QString text;
  QString passcode;  // as typed; empty means none
  bool keepStoredPasscode = false;  // editor: the post's code stays as it is
  QString targetGrade = QStringLiteral(u"جميع المراحل");
  QString targetAudience = QStringLiteral("public");
  QStringList images;
  QString noteId, noteTitle, noteGrade, noteUrl;  // null strings: no note
  std::optional<Json> poll;

  bool hasContent() const;
};

struct PostAuthor {
  QString uid;  // empty when nobody is signed in
  QString teacherKey;
  QString teacherName;
  QString teacherPhoto;  // empty: none
};

namespace community_post {
inline constexpr const char *collection = "teachers_posts";
// The fields of a new post, in their stored order.
Json newPostFields(const PostDraft &draft, const PostAuthor &author);
// The twelve fields an edit replaces; storedPasscode is the post's stored code form.
Json editFields(const PostDraft &draft, const Json &storedPasscode);

// "pbkdf2$<iterations>$<salt>$<hash>": what a post stores for a code.
QString hashPasscode(const QString &code);
// The typed code against the stored form, both trimmed and in lower case; a stored form that
// is not a hash (older posts) is compared as text.
bool passcodeMatches(const QString &typed, const QString &stored);
bool hasPasscode(const Json &post);

QString text(const Json &post, const char *key, const QString &fallback = {});
int counter(const Json &post, const char *key);
bool hasExam(const Json &post);
// Characters above U+FFFF and U+2600-U+27BF removed, trimmed.
QString withoutEmoji(const QString &tag);
// "الآن", "منذ 5 د", "منذ 3 س", "منذ 2 يوم" or "2026/3/7"; empty when the date does not parse.
QString timeAgo(const QString &createdAt, const QDateTime &now);
// The teacher wall's form: whole minutes, hours and days up to a week, then the date.
QString wallTimeAgo(const QString &createdAt, const QDateTime &now);
}  // namespace community_post
