#include "community/community_post.h"


#include "community/post_media_helper.h"
#include "platform/core/arabic_count.h"
#include "platform/core/clock.h"
#include "platform/cloud/field_value.h"
#include "platform/cloud/password_hash.h"
#include "platform/cloud/timestamp.h"

namespace community_post {
namespace {
Json nullWhenEmpty(const QString &s) { return s.isEmpty() ? Json() : Json(json::toStd(s)); }
Json noteField(const QString &s) { return s.isNull() ? Json() : Json(json::toStd(s)); }
QString normalisedCode(const QString &code) { return code.trimmed().toLower(); }
}  // namespace

QString text(const Json &post, const char *key, const QString &fallback) {
  if (!post.is_object() || !post.contains(key) || post[key].is_null()) return fallback;
  return json::asText(post[key]);
}

QString createdAtText(const Json &record) {
  if (record.is_object() && record.contains("createdAt")) {
    if (const std::optional<Timestamp> when = Timestamp::fromJson(record["createdAt"])) return Clock::isoLocal(when->toDateTime());
  }
  return text(record, "createdAt");
}

QDateTime createdTime(const Json &record) {
  const QString t = createdAtText(record).trimmed();
  QDateTime when = QDateTime::fromString(t, Qt::ISODateWithMs);
  if (!when.isValid()) when = QDateTime::fromString(t, Qt::ISODate);
  return when;
}

int counter(const Json &post, const char *key) {
  if (!post.is_object() || !post.contains(key) || !post[key].is_number()) return 0;
  return static_cast<int>(post[key].get<double>());
}

bool hasExam(const Json &post) {
  return !text(post, "onlineExamId").isEmpty() || (post.contains("onlineExamSummary") && post["onlineExamSummary"].is_object());
}

namespace {
bool isLinkOnlyExamPost(const Json &post) {
  if (!hasExam(post)) return false;
  if (text(post, "targetAudience") == QLatin1String("link_only")) return true;
  return post.contains("onlineExamSummary") && post["onlineExamSummary"].is_object() &&
         text(post["onlineExamSummary"], "visibility") == QLatin1String("link_only");
}
}  // namespace

Json examNamesToClear(const Json &post) {
  Json fields = Json::object();
  if (!post.is_object() || !isLinkOnlyExamPost(post)) return fields;
  if (!text(post, "onlineExamId").isEmpty()) fields["onlineExamId"] = "";
  if (post.contains("onlineExamSummary") && post["onlineExamSummary"].is_object()) {
    Json summary = post["onlineExamSummary"];
    bool named = false;
    for (const char *key : {"examId", "shareCode"}) {
      if (!text(summary, key).isEmpty()) {
        summary[key] = "";
        named = true;
      }
    }
    if (named) fields["onlineExamSummary"] = summary;
  }
  return fields;
}

bool hasPasscode(const Json &post) { return !text(post, "passcode").trimmed().isEmpty(); }

QString hashPasscode(const QString &code) {
  const password_hash::Hashed h = password_hash::hash(normalisedCode(code));
  return QStringLiteral("pbkdf2$%1$%2$%3").arg(h.iterations).arg(QString::fromLatin1(h.saltHex), QString::fromLatin1(h.hashHex));
}

bool passcodeMatches(const QString &typed, const QString &stored) {
  const QStringList parts = stored.trimmed().split(QLatin1Char('$'));
  if (parts.size() == 4 && parts[0] == QLatin1String("pbkdf2")) {
    password_hash::Hashed h{parts[3].toLatin1(), parts[2].toLatin1(), parts[1].toInt()};
    return h.iterations > 0 && password_hash::verify(normalisedCode(typed), h);
  }
  return !stored.trimmed().isEmpty() && normalisedCode(typed) == normalisedCode(stored);
}

Json newPostFields(const PostDraft &d, const PostAuthor &a) {
  const QString code = d.passcode.trimmed();
  const QString first = d.images.value(0);
  return Json{{"authorUid", nullWhenEmpty(a.uid)},
              {"teacherKey", json::toStd(a.teacherKey)},
              {"teacherName", json::toStd(a.teacherName)},
              {"teacherPhoto", nullWhenEmpty(a.teacherPhoto)},
              {"text", json::toStd(d.text.trimmed())},
              {"tag", ""},
              {"targetAudience", json::toStd(d.targetAudience)},
              {"targetGrade", d.targetGrade.isEmpty() ? Json() : Json(json::toStd(d.targetGrade))},
              {"passcode", code.isEmpty() ? Json() : Json(json::toStd(hashPasscode(code)))},
              {"imageUrl", first.isEmpty() || first.startsWith(QLatin1String("data:image")) ? Json() : Json(json::toStd(first))},
              {"imageUrls", json::fromStringList(d.images.mid(0, 4))},
              {"attachedPostId", noteField(d.noteId)},
              {"attachedPdfTitle", noteField(d.noteTitle)},
              {"attachedPdfGrade", noteField(d.noteGrade)},
              {"attachedPdfUrl", noteField(d.noteUrl)},
              {"poll", d.poll ? *d.poll : Json()},
              {"likes", 0},
              {"commentsCount", 0},
              // The store's own time: the rules take no other, so no device dates a post.
              {"createdAt", FieldValue::serverTimestamp()}};
}

Json editFields(const PostDraft &d, const Json &storedPasscode) {
  Json fields = newPostFields(d, PostAuthor{});
  Json out;
  for (const char *key : {"text", "imageUrl", "imageUrls", "attachedPostId", "attachedPdfTitle", "attachedPdfGrade",
                          "attachedPdfUrl", "targetAudience", "targetGrade", "passcode", "poll"})
    out[key] = fields[key];
  if (d.keepStoredPasscode) out["passcode"] = storedPasscode;
  out["updatedAt"] = json::toStd(Clock::isoLocal(Clock::now()));
  return out;
}

QString withoutEmoji(const QString &tag) {
  QString out;
  for (char32_t c : tag.toUcs4()) {
    if (c > 0xFFFF || (c >= 0x2600 && c <= 0x27BF)) continue;
    out += QString::fromUcs4(&c, 1);
  }
  return out.trimmed();
}

QString timeAgo(const QString &createdAt, const QDateTime &now) {
  if (createdAt.isEmpty()) return {};
  QDateTime when = QDateTime::fromString(createdAt, Qt::ISODateWithMs);
  if (!when.isValid()) when = QDateTime::fromString(createdAt, Qt::ISODate);
  if (!when.isValid()) return {};
  const qint64 seconds = when.secsTo(now);
  if (seconds < 60) return QStringLiteral(u"الآن");
  if (seconds < 3600) return QStringLiteral(u"منذ %1 د").arg(seconds / 60);
  if (seconds < 86400) return QStringLiteral(u"منذ %1 س").arg(seconds / 3600);
  if (seconds < 30 * 86400) return QStringLiteral(u"منذ ") + arabicCount(seconds / 86400, arabic_nouns::day);
  const QDate d = when.date();
  return QStringLiteral("%1/%2/%3").arg(d.year()).arg(d.month()).arg(d.day());
}
QString wallTimeAgo(const QString &createdAt, const QDateTime &now) {
  if (createdAt.trimmed().isEmpty()) return {};
  // A teacher's wall reads the date leniently: with or without a zone, a "T" or a space.
  const QString t = createdAt.trimmed();
  QDateTime when = QDateTime::fromString(t, Qt::ISODateWithMs);
  if (!when.isValid()) when = QDateTime::fromString(t, Qt::ISODate);
  if (!when.isValid()) when = QDateTime::fromString(QString(t).replace(QLatin1Char(' '), QLatin1Char('T')), Qt::ISODateWithMs);
  if (!when.isValid()) when = QDateTime::fromString(t, Qt::RFC2822Date);
  if (!when.isValid()) return {};
  const qint64 seconds = when.secsTo(now);
  if (seconds < 60) return QStringLiteral(u"الآن");
  if (seconds < 3600) return QStringLiteral(u"منذ ") + arabicCount(seconds / 60, arabic_nouns::minute);
  if (seconds < 86400) return QStringLiteral(u"منذ ") + arabicCount(seconds / 3600, arabic_nouns::hour);
  if (seconds < 7 * 86400) return QStringLiteral(u"منذ ") + arabicCount(seconds / 86400, arabic_nouns::day);
  const QDate d = when.date();
  return QStringLiteral("%1/%2/%3").arg(d.year()).arg(d.month()).arg(d.day());
}
}  // namespace community_post

bool PostDraft::hasContent() const {
  return !text.trimmed().isEmpty() || !images.isEmpty() || !noteTitle.isEmpty() || poll.has_value();
}

std::optional<PostPoll> PostPoll::fromJson(const Json &poll) {
  if (!poll.is_object()) return std::nullopt;
  PostPoll out;
  out.stored = poll;
  out.question = community_post::text(poll, "question", QString(""));
  out.totalVotes = community_post::counter(poll, "totalVotes");
  if (poll.contains("options") && poll["options"].is_array())
    for (const Json &option : poll["options"])
      out.options.append({community_post::text(option, "text", QString("")), community_post::counter(option, "votes")});
  return out;
}

CommunityPost CommunityPost::fromJson(const Json &document, const QString &id) {
  using community_post::text;
  CommunityPost p;
  const Json doc = document.is_object() ? document : Json::object();
  p.stored = doc;
  p.id = !id.isEmpty() ? id : !text(doc, "docId").isEmpty() ? text(doc, "docId") : text(doc, "id");
  p.authorUid = text(doc, "authorUid");
  p.teacherKey = text(doc, "teacherKey");
  p.teacherName = text(doc, "teacherName");
  p.teacherPhoto = text(doc, "teacherPhoto");
  p.photoUrl = text(doc, "photoUrl");
  p.text = text(doc, "text");
  p.tag = text(doc, "tag");
  p.targetAudience = text(doc, "targetAudience", QStringLiteral("public"));
  p.targetGrade = text(doc, "targetGrade");
  p.passcode = text(doc, "passcode");
  p.images = PostMediaHelper::extractImageUrls(doc);
  p.attachedPostId = text(doc, "attachedPostId");
  p.attachedPdfTitle = text(doc, "attachedPdfTitle");
  p.attachedPdfGrade = text(doc, "attachedPdfGrade");
  p.attachedPdfUrl = text(doc, "attachedPdfUrl");
  p.pdfUrl = text(doc, "pdfUrl");
  if (doc.contains("poll")) p.poll = PostPoll::fromJson(doc["poll"]);
  p.onlineExamId = text(doc, "onlineExamId");
  if (doc.contains("onlineExamSummary") && doc["onlineExamSummary"].is_object()) p.onlineExamSummary = doc["onlineExamSummary"];
  // What an older link-only exam's post still names is never shown nor opened from the post.
  const Json cleared = community_post::examNamesToClear(doc);
  if (cleared.contains("onlineExamId")) p.onlineExamId = QString("");
  if (cleared.contains("onlineExamSummary")) p.onlineExamSummary = cleared["onlineExamSummary"];
  p.likes = community_post::counter(doc, "likes");
  p.commentsCount = community_post::counter(doc, "commentsCount");
  p.isPinned = json::boolean(doc, "isPinned");
  p.createdAt = community_post::createdAtText(doc);
  p.namesNoGrade = !doc.contains("targetGrade") && !doc.contains("attachedPdfGrade");
  return p;
}

Json CommunityPost::toJson() const {
  Json out = stored;
  // Only what this value changed is written over the stored form, so a count kept as text
  // or a missing pin stays as it was.
  const CommunityPost read = fromJson(stored, id);
  if (likes != read.likes) out["likes"] = likes;
  if (commentsCount != read.commentsCount) out["commentsCount"] = commentsCount;
  if (isPinned != read.isPinned) out["isPinned"] = isPinned;
  return out;
}

PostDraft PostDraft::fromPost(const CommunityPost &post) {
  PostDraft draft;
  draft.text = post.text.isNull() ? QString("") : post.text;
  draft.targetGrade = post.targetGrade;
  draft.targetAudience = post.targetAudience;
  draft.images = post.images;
  draft.noteId = post.attachedPostId;
  draft.noteTitle = post.attachedPdfTitle;
  draft.noteGrade = post.attachedPdfGrade;
  draft.noteUrl = post.attachedPdfUrl;
  if (post.poll) draft.poll = post.poll->stored;
  return draft;
}
