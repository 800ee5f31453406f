/*
 * Converts community posts between cloud documents, in-memory values and composer drafts, and
 * words their age for display. A post with a code is split in two: its document keeps blank
 * content, vote counts and a sealed mark, while lockedFields gives the texts, images and note for
 * a part kept under a key made from post id and code. Reading goes through
 * CommunityPost::fromJson, then withLockedContent, which joins the locked texts to the counts
 * again. Editing goes through PostDraft::fromPost and editWrites, which needs that locked part
 * read first and returns the writes without making them.
 */
#include "community/community_post.h"

#include <stdexcept>

#include "platform/core/stored_number.h"
#include "community/post_media_helper.h"
#include "platform/core/arabic_count.h"
#include "platform/core/clock.h"
#include "platform/core/passcode_key.h"
#include "platform/cloud/field_value.h"
#include "platform/cloud/password_hash.h"
#include "platform/cloud/timestamp.h"

namespace community_post {
namespace {
// Null and empty text both become JSON null here, while noteField turns only a null QString into
// JSON null and keeps an empty one as "".
Json nullWhenEmpty(const QString &s) { return s.isEmpty() ? Json() : Json(json::toStd(s)); }
Json noteField(const QString &s) { return s.isNull() ? Json() : Json(json::toStd(s)); }
QString normalisedCode(const QString &code) { return code.trimmed().toLower(); }
}  // namespace

// A stored JSON null counts as missing, so the nulls that newPostFields writes read back as the
// fallback.
QString text(const Json &post, const char *key, const QString &fallback) {
  if (!post.is_object() || !post.contains(key) || post[key].is_null()) return fallback;
  return json::asText(post[key]);
}

// A cloud timestamp becomes local ISO text; any other value passes through as its stored text, so
// the result may not parse as a date.
QString createdAtText(const Json &record) {
  if (record.is_object() && record.contains("createdAt")) {
    if (const std::optional<Timestamp> when = Timestamp::fromJson(record["createdAt"]))
      return Clock::isoLocal(when->toDateTime());
  }
  return text(record, "createdAt");
}

// The result is invalid when neither ISO form parses, so check isValid before comparing times.
QDateTime createdTime(const Json &record) {
  const QString t = createdAtText(record).trimmed();
  QDateTime when = QDateTime::fromString(t, Qt::ISODateWithMs);
  if (!when.isValid()) when = QDateTime::fromString(t, Qt::ISODate);
  return when;
}

int counter(const Json &post, const char *key) {
  if (!post.is_object() || !post.contains(key)) return 0;
  // Anybody may have written a post's figures: one no count holds reads as none.
  return stored_number::wholePart(post[key], stored_number::count).value_or(0);
}

bool hasExam(const Json &post) {
  return !text(post, "onlineExamId").isEmpty() ||
         (post.contains("onlineExamSummary") && post["onlineExamSummary"].is_object());
}

namespace {
bool isLinkOnlyExamPost(const Json &post) {
  if (!hasExam(post)) return false;
  if (text(post, "targetAudience") == QLatin1String("link_only")) return true;
  return post.contains("onlineExamSummary") && post["onlineExamSummary"].is_object() &&
         text(post["onlineExamSummary"], "visibility") == QLatin1String("link_only");
}
}  // namespace

// Gives only the fields that need changing, so an empty object means there is nothing to clear.
// The summary goes back whole with examId and shareCode blanked, which keeps its other entries.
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

namespace {
// A passcode stored the older way: "pbkdf2$<iterations>$<salt>$<hash>".
bool isStoredHash(const QString &stored) {
  const QStringList parts = stored.trimmed().split(QLatin1Char('$'));
  return parts.size() == 4 && parts[0] == QLatin1String("pbkdf2");
}

// A post's own content: what a post with a code keeps in its locked part.
Json contentOf(const PostDraft &d) {
  // value(0) yields an empty string for an empty list, so a draft without images gets a null
  // imageUrl. An inline data:image goes only into imageUrls, which takes the first four images.
  const QString first = d.images.value(0);
  return Json{{"text", json::toStd(d.text.trimmed())},
              {"imageUrl",
               first.isEmpty() || first.startsWith(QLatin1String("data:image")) ? Json() : Json(json::toStd(first))},
              {"imageUrls", json::fromStringList(d.images.mid(0, 4))},
              {"attachedPostId", noteField(d.noteId)},
              {"attachedPdfTitle", noteField(d.noteTitle)},
              {"attachedPdfGrade", noteField(d.noteGrade)},
              {"attachedPdfUrl", noteField(d.noteUrl)},
              {"poll", d.poll ? *d.poll : Json()}};
}

Json optionsOf(const Json &poll) {
  return poll.is_object() && poll.contains("options") && poll["options"].is_array() ? poll["options"] : Json::array();
}

// A poll's counts without its texts: what a post with a code shows of its poll.
Json pollCountsOnly(const Json &poll) {
  // Options keep their number and order, because pollWithTexts later pairs texts with counts by
  // position. Options A with 3 votes and B with 1 become two blank options with 3 and 1, total 4.
  if (!poll.is_object()) return Json();
  Json options = Json::array();
  for (const Json &option : optionsOf(poll)) options.push_back(Json{{"text", ""}, {"votes", counter(option, "votes")}});
  return Json{{"question", ""}, {"options", options}, {"totalVotes", counter(poll, "totalVotes")}};
}

// A poll's texts with no counts: what the locked part keeps of a poll (the post counts it).
Json pollTextsOnly(const Json &poll) {
  if (!poll.is_object()) return Json();
  Json options = Json::array();
  for (const Json &option : optionsOf(poll))
    options.push_back(Json{{"text", json::toStd(text(option, "text", QString("")))}, {"votes", 0}});
  return Json{{"question", json::toStd(text(poll, "question", QString("")))}, {"options", options}, {"totalVotes", 0}};
}

// The stored counts with the texts of another copy of the poll, option by option.
Json pollWithTexts(const Json &counts, const Json &texts) {
  // The counts decide how many options come out: a missing text reads as "", and texts beyond the
  // last count are dropped. Counts 3 and 1 with texts Yes and No give Yes 3, No 1.
  Json poll = counts;
  poll["question"] = json::toStd(text(texts, "question", QString("")));
  const Json textOptions = optionsOf(texts);
  Json options = optionsOf(counts);
  for (size_t i = 0; i < options.size(); ++i) {
    // A malformed option becomes an empty object, since a text can't be set by key on a number or
    // string.
    if (!options[i].is_object()) options[i] = Json::object();
    options[i]["text"] = json::toStd(i < textOptions.size() ? text(textOptions[i], "text", QString("")) : QString(""));
  }
  poll["options"] = options;
  return poll;
}

// What a post with a code shows in place of its content, and the mark that it has a code.
void sealContent(Json &fields) {
  fields["text"] = "";
  fields["imageUrl"] = Json();
  fields["imageUrls"] = Json::array();
  for (const char *key : {"attachedPostId", "attachedPdfTitle", "attachedPdfGrade", "attachedPdfUrl"})
    fields[key] = Json();
  // The poll is read from fields before it is replaced. If the caller has erased it, this writes
  // null, so editWrites must put a kept poll right after sealing.
  fields["poll"] = pollCountsOnly(fields.value("poll", Json()));
  fields["passcode"] = Json();
  fields["passcodeSealed"] = true;
}
}  // namespace

// Handles both a stored hash and a plain stored code. The typed code is trimmed and lowercased
// either way, so " AbC " matches "abc"; a blank stored code matches nothing.
bool passcodeMatches(const QString &typed, const QString &stored) {
  if (isStoredHash(stored)) {
    const QStringList parts = stored.trimmed().split(QLatin1Char('$'));
    password_hash::Hashed h{parts[3].toLatin1(), parts[2].toLatin1(), parts[1].toInt()};
    // toInt gives 0 for an iteration count that isn't a number, and such a hash is refused before
    // verify runs.
    return h.iterations > 0 && password_hash::verify(normalisedCode(typed), h);
  }
  return !stored.trimmed().isEmpty() && normalisedCode(typed) == normalisedCode(stored);
}

// Uses the same normalising as passcodeMatches, so differences in case or outer spaces lead to the
// same key.
QString lockedKey(const QString &postId, const QString &typedCode) {
  return passcode_key::of(postId, normalisedCode(typedCode));
}

QString lockedKeyPattern() { return passcode_key::pattern(); }

Json newPostFields(const PostDraft &d, const PostAuthor &a) {
  const Json content = contentOf(d);
  Json fields{{"authorUid", nullWhenEmpty(a.uid)},
              {"teacherKey", json::toStd(a.teacherKey)},
              {"teacherName", json::toStd(a.teacherName)},
              {"teacherPhoto", nullWhenEmpty(a.teacherPhoto)},
              {"text", content["text"]},
              {"tag", ""},
              {"targetAudience", json::toStd(d.targetAudience)},
              {"targetGrade", d.targetGrade.isEmpty() ? Json() : Json(json::toStd(d.targetGrade))},
              {"passcode", Json()},
              {"imageUrl", content["imageUrl"]},
              {"imageUrls", content["imageUrls"]},
              {"attachedPostId", content["attachedPostId"]},
              {"attachedPdfTitle", content["attachedPdfTitle"]},
              {"attachedPdfGrade", content["attachedPdfGrade"]},
              {"attachedPdfUrl", content["attachedPdfUrl"]},
              {"poll", content["poll"]},
              {"likes", 0},
              {"commentsCount", 0},
              // The store's own time: the rules take no other, so no device dates a post.
              {"createdAt", FieldValue::serverTimestamp()}};
  // Sealing comes last, once the content is in place, because it needs the poll's options to blank
  // them. The content itself must then be stored separately from lockedFields.
  if (!d.passcode.trimmed().isEmpty()) sealContent(fields);
  return fields;
}

Json lockedFields(const PostDraft &d) {
  Json fields = contentOf(d);
  // Votes are zeroed here because the post's own document holds the counts; withLockedContent
  // takes them from there.
  fields["poll"] = pollTextsOnly(fields["poll"]);
  return fields;
}

PostEdit editWrites(const PostDraft &d, const CommunityPost &asRead, const std::optional<Json> &pollAsRead,
                    const Json &storedPoll) {
  // Without the locked part, the draft could lack the real content, and there would be no old key
  // to reuse or remove.
  if (asRead.hasLockedContent() && asRead.lockedKey.isEmpty())
    throw std::invalid_argument("the post's locked part was not read");
  PostEdit edit;
  const Json content = contentOf(d);
  // Likes, comment count and creation time are not among these fields, so an edit doesn't carry
  // stale values for them.
  Json fields = content;
  fields["targetAudience"] = json::toStd(d.targetAudience);
  fields["targetGrade"] = d.targetGrade.isEmpty() ? Json() : Json(json::toStd(d.targetGrade));
  fields["passcode"] = Json();
  const QString typed = d.passcode.trimmed();
  // A kept poll must have been read and be unchanged as JSON. It is left out of the write so that
  // votes cast since the reading aren't overwritten; it also guarantees that d.poll has a value
  // further down.
  const bool pollKept = pollAsRead && d.poll == pollAsRead;
  if (pollKept) fields.erase("poll");
  if (asRead.hasExam()) {
    // An exam's post only says that its exam takes a code (which the exam keeps): nothing of the
    // post moves.
    if (d.keepStoredPasscode) {
      fields.erase("passcode");
    } else {
      // The code was trimmed, so spaces alone count as no code.
      fields["passcodeSealed"] = !typed.isEmpty();
    }
  } else if (d.keepStoredPasscode && !asRead.passcodeSealed && isStoredHash(asRead.passcode)) {
    // An older post whose code only its hash holds stays as it is until the code is typed again.
    fields["passcode"] = asRead.stored.value("passcode", Json());
  } else {
    // An empty key means the post ends up open. A kept code reuses the sealed post's key, or
    // derives one from an older plain code, which moves that post's content behind the code on
    // this edit. Otherwise a typed code gives the key.
    QString key;
    if (d.keepStoredPasscode && asRead.hasPasscode())
      key = asRead.passcodeSealed ? asRead.lockedKey : lockedKey(asRead.id, asRead.passcode);
    else if (!typed.isEmpty())
      key = lockedKey(asRead.id, typed);
    if (!key.isEmpty()) {
      // The locked part is built in full from the draft, even when the key hasn't changed, so
      // edited texts reach it.
      edit.lockedKey = key;
      edit.lockedFields = lockedFields(d);
      sealContent(fields);
      // A kept poll keeps its counts where they are; one that moves behind the code leaves them.
      if (pollKept) {
        // sealContent has just written a null poll because the kept one was erased. An already
        // sealed post drops that null so its counts stay untouched; a newly sealed one takes
        // blanked options with the latest stored counts.
        if (asRead.passcodeSealed)
          fields.erase("poll");
        else
          fields["poll"] = pollCountsOnly(storedPoll);
      }
    } else if (asRead.passcodeSealed) {
      // The content in fields was never blanked on this path, so it returns to the post in the
      // open. Only the mark has to be lifted.
      fields["passcodeSealed"] = false;
      // The kept poll's texts come back beside its counts.
      if (pollKept && storedPoll.is_object()) fields["poll"] = pollWithTexts(storedPoll, *d.poll);
    }
    // A changed or removed code leaves the old locked part behind, so its key is handed back for
    // removal. When the key is the same it must not be named, or the part just written would be
    // removed.
    if (asRead.passcodeSealed && asRead.lockedKey != key) edit.removedKey = asRead.lockedKey;
  }
  fields["updatedAt"] = json::toStd(Clock::isoLocal(Clock::now()));
  edit.postFields = fields;
  return edit;
}

QString withoutEmoji(const QString &tag) {
  QString out;
  // Going by code point keeps surrogate pairs whole. Everything above U+FFFF is dropped, as are
  // the symbols and dingbats from U+2600 to U+27BF; the final trim removes the space an emoji
  // leaves at either end.
  for (char32_t c : tag.toUcs4()) {
    if (c > 0xFFFF || (c >= 0x2600 && c <= 0x27BF)) continue;
    out += QString::fromUcs4(&c, 1);
  }
  return out.trimmed();
}

// Unreadable dates give an empty string. Ages are rounded down, so 150 seconds shows as 2 minutes,
// and from 30 days on the calendar date is shown.
QString timeAgo(const QString &createdAt, const QDateTime &now) {
  if (createdAt.isEmpty()) return {};
  QDateTime when = QDateTime::fromString(createdAt, Qt::ISODateWithMs);
  if (!when.isValid()) when = QDateTime::fromString(createdAt, Qt::ISODate);
  if (!when.isValid()) return {};
  const qint64 seconds = when.secsTo(now);
  // A time ahead of now gives negative seconds and also reads as "now", which hides small clock
  // differences.
  if (seconds < 60) return QStringLiteral(u"الآن");
  if (seconds < 3600) return QStringLiteral(u"منذ %1 د").arg(seconds / 60);
  if (seconds < 86400) return QStringLiteral(u"منذ %1 س").arg(seconds / 3600);
  if (seconds < 30 * 86400) return QStringLiteral(u"منذ ") + arabicCount(seconds / 86400, arabic_nouns::day);
  const QDate d = when.date();
  return QStringLiteral("%1/%2/%3").arg(d.year()).arg(d.month()).arg(d.day());
}
// Differs from timeAgo in counting minutes and hours with Arabic nouns and in turning to the date
// after 7 days: a post 8 days old shows its date here but "8 days ago" there.
QString wallTimeAgo(const QString &createdAt, const QDateTime &now) {
  if (createdAt.trimmed().isEmpty()) return {};
  // A teacher's wall reads the date leniently: with or without a zone, a "T" or a space.
  const QString t = createdAt.trimmed();
  QDateTime when = QDateTime::fromString(t, Qt::ISODateWithMs);
  if (!when.isValid()) when = QDateTime::fromString(t, Qt::ISODate);
  if (!when.isValid())
    when = QDateTime::fromString(QString(t).replace(QLatin1Char(' '), QLatin1Char('T')), Qt::ISODateWithMs);
  // The mail-style date form is the last one tried; if it fails too, the result is empty.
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
  // A note counts by its title, not its id, and text made only of spaces doesn't count.
  return !text.trimmed().isEmpty() || !images.isEmpty() || !noteTitle.isEmpty() || poll.has_value();
}

std::optional<PostPoll> PostPoll::fromJson(const Json &poll) {
  if (!poll.is_object()) return std::nullopt;
  PostPoll out;
  // The raw JSON is kept beside the parsed values so that a draft can carry the poll on unchanged.
  out.stored = poll;
  out.question = community_post::text(poll, "question", QString(""));
  out.totalVotes = community_post::counter(poll, "totalVotes");
  // A malformed option still takes its place, with no text and 0 votes, so positions match the
  // stored list.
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
  // The caller's id wins, then the document's docId, then its id field.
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
  p.passcodeSealed = json::boolean(doc, "passcodeSealed");
  p.images = PostMediaHelper::extractImageUrls(doc);
  p.attachedPostId = text(doc, "attachedPostId");
  p.attachedPdfTitle = text(doc, "attachedPdfTitle");
  p.attachedPdfGrade = text(doc, "attachedPdfGrade");
  p.attachedPdfUrl = text(doc, "attachedPdfUrl");
  p.pdfUrl = text(doc, "pdfUrl");
  if (doc.contains("poll")) p.poll = PostPoll::fromJson(doc["poll"]);
  p.onlineExamId = text(doc, "onlineExamId");
  if (doc.contains("onlineExamSummary") && doc["onlineExamSummary"].is_object())
    p.onlineExamSummary = doc["onlineExamSummary"];
  // What an older link-only exam's post still names is never shown nor opened from the post.
  const Json cleared = community_post::examNamesToClear(doc);
  // Only this value is blanked; p.stored still holds the document as read, and toJson starts from
  // that.
  if (cleared.contains("onlineExamId")) p.onlineExamId = QString("");
  if (cleared.contains("onlineExamSummary")) p.onlineExamSummary = cleared["onlineExamSummary"];
  p.likes = community_post::counter(doc, "likes");
  p.commentsCount = community_post::counter(doc, "commentsCount");
  p.isPinned = json::boolean(doc, "isPinned");
  p.createdAt = community_post::createdAtText(doc);
  // True only when both keys are absent. A null grade, as newPostFields writes for a post without
  // one, counts as present.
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

CommunityPost CommunityPost::withLockedContent(const Json &locked, const QString &key) const {
  using community_post::text;
  const Json doc = locked.is_object() ? locked : Json::object();
  // The copy's stored form stays sealed, so its toJson doesn't contain the unlocked content.
  CommunityPost p = *this;
  p.lockedKey = key;
  p.text = text(doc, "text");
  p.images = PostMediaHelper::extractImageUrls(doc);
  p.attachedPostId = text(doc, "attachedPostId");
  p.attachedPdfTitle = text(doc, "attachedPdfTitle");
  p.attachedPdfGrade = text(doc, "attachedPdfGrade");
  p.attachedPdfUrl = text(doc, "attachedPdfUrl");
  // The sealed poll has blank texts, so it is dropped first; it returns only if the locked part
  // has a poll.
  p.poll.reset();
  if (doc.contains("poll") && doc["poll"].is_object()) {
    // Counts come from the post, since the locked copy's votes are zeros. That copy is used alone
    // only when the post has no poll object.
    const Json counts = stored.value("poll", Json());
    p.poll = PostPoll::fromJson(counts.is_object() ? community_post::pollWithTexts(counts, doc["poll"]) : doc["poll"]);
  }
  return p;
}

PostDraft PostDraft::fromPost(const CommunityPost &post) {
  PostDraft draft;
  // Null text becomes an empty string, so the draft's text is never null.
  draft.text = post.text.isNull() ? QString("") : post.text;
  draft.targetGrade = post.targetGrade;
  draft.targetAudience = post.targetAudience;
  draft.images = post.images;
  draft.noteId = post.attachedPostId;
  draft.noteTitle = post.attachedPdfTitle;
  draft.noteGrade = post.attachedPdfGrade;
  draft.noteUrl = post.attachedPdfUrl;
  // The whole JSON is carried over, not rebuilt from the parsed options, because editWrites
  // compares polls as JSON to tell whether one was kept.
  if (post.poll) draft.poll = post.poll->stored;
  return draft;
}
