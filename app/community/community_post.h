// The community post document: the post as the screens read it (parsed once from the stored
// document), what the composer and the editor write, how a passcode post keeps its content
// apart, and the readers' conventions.
//
// A post with a passcode is readable by anybody, so it holds neither the code nor anything made
// from it (a stored hash would let a client test guesses on its own), nor the content the code
// guards: "passcodeSealed": true, and only what the locked card shows (the header, the counts, a
// poll's counts without its texts). The content lives in "teachers_posts/{post}/locked/{key}",
// whose id is derived from the post's id and the code as typed (trimmed, in lower case): typing
// the code names the document, finding it opens the post, and nothing else finds it (the rules
// allow a read of that one id, never a list, except to the post's author). Posts stored before
// this keep their content inline with a salted hash of the code in "passcode" and still open
// with their code; the author's next edit that names the code (typed again, changed or
// cleared) moves them to the new form.
#pragma once
#include <QDateTime>
#include <QString>
#include <QList>
#include <QStringList>
#include <optional>

#include "platform/core/json.h"

// The longest texts a post and its comments take, in characters: long enough for any real
// lesson note, short enough that every reader's feed lays them out at once. The composer, the
// poll sheet and the comment box refuse longer texts (never cutting them) and the access rules
// refuse to store them. Author names go by the profile's display-name limit.
inline constexpr qsizetype kPostTextMaxChars = 5000;
inline constexpr qsizetype kPollQuestionMaxChars = 300;
inline constexpr qsizetype kPollOptionMaxChars = 150;
inline constexpr qsizetype kCommentTextMaxChars = 1000;

struct PostPollOption {
  QString text;
  int votes = 0;
};

// A post's poll as stored: the question, its options with their counts and the total.
struct PostPoll {
  QString question;
  QList<PostPollOption> options;
  int totalVotes = 0;
  Json stored;  // the poll as read, for the vote's own checks

  // Nothing unless the stored value is an object; options that are no objects count as empty.
  static std::optional<PostPoll> fromJson(const Json &poll);
};

// One post of "teachers_posts" as the screens read it. Missing fields read as empty (texts
// stay null, so "no note" stays apart from an empty title), numbers that are not numbers as 0,
// a poll that is not an object (null, a list, text) as no poll.
struct CommunityPost {
  QString id;  // the document's id
  QString authorUid;
  QString teacherKey;  // null when the post names no key (older posts)
  QString teacherName;
  QString teacherPhoto, photoUrl;
  QString text;
  QString tag;
  QString targetAudience;       // "public" when the post names none
  QString targetGrade;          // null: every grade
  QString passcode;             // an older post's stored form (a hash, or its plain code)
  bool passcodeSealed = false;  // the post has a code, kept nowhere in the post
  // The key of the locked part merged into this value (withLockedContent); empty otherwise.
  QString lockedKey;
  QStringList images;  // as stored, trimmed, duplicates and empty ones dropped
  QString attachedPostId, attachedPdfTitle, attachedPdfGrade, attachedPdfUrl;  // null: no note
  QString pdfUrl;
  std::optional<PostPoll> poll;
  QString onlineExamId;
  std::optional<Json> onlineExamSummary;  // only when stored as an object
  int likes = 0;
  int commentsCount = 0;
  bool isPinned = false;
  QString createdAt;
  // Neither a target grade nor a note's grade is stored at all (not even as null).
  bool namesNoGrade = true;
  Json stored;  // the document as read

  // The id given, else the document's own "docId" or "id" field.
  static CommunityPost fromJson(const Json &document, const QString &id = {});
  // The stored document with this value's counts and pin.
  Json toJson() const;
  bool hasPasscode() const { return passcodeSealed || !passcode.trimmed().isEmpty(); }
  // The content lies apart, behind the code (an exam's post shows its own content: the code
  // guards the exam's questions, kept with the exam).
  bool hasLockedContent() const { return passcodeSealed && !hasExam(); }
  // An older post whose content is inline, opened on this device by its stored hash.
  bool hasInlinePasscode() const { return !passcodeSealed && !passcode.trimmed().isEmpty() && !hasExam(); }
  // This post with its locked part (the document read under key) in place of what the post
  // itself shows: the content, and a poll's texts beside the post's own counts.
  CommunityPost withLockedContent(const Json &locked, const QString &key) const;
  bool hasExam() const { return !onlineExamId.isEmpty() || onlineExamSummary.has_value(); }
  bool hasNote() const { return !pdfUrl.isEmpty() || !attachedPdfUrl.isEmpty(); }
  bool isForFollowers() const { return targetAudience == QLatin1String("followers"); }
  bool isForTeachers() const { return targetAudience == QLatin1String("teachers_only"); }
};

// What an edit writes: the post's own fields and, for a post with a code, its locked part.
struct PostEdit {
  Json postFields;    // the update of the post document
  QString lockedKey;  // the locked part is written whole under this key; empty: none
  Json lockedFields;
  QString removedKey;  // a locked part that goes (the code changed or was cleared); empty: none
};

// The choices of the composer and the editor.
struct PostDraft {
  QString text;
  QString passcode;                 // as typed; empty means none
  bool keepStoredPasscode = false;  // editor: the post's code stays as it is
  QString targetGrade;              // empty: every grade
  QString targetAudience = QStringLiteral("public");
  QStringList images;
  QString noteId, noteTitle, noteGrade, noteUrl;  // null strings: no note
  std::optional<Json> poll;

  // The editor's start: the post's own choices.
  static PostDraft fromPost(const CommunityPost &post);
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
inline constexpr const char *lockedCollection = "locked";
// The fields of a new post, in their stored order: with a code, what the locked card shows.
Json newPostFields(const PostDraft &draft, const PostAuthor &author);
// The locked part of a new post with a code: its content, a poll's texts with no counts.
Json lockedFields(const PostDraft &draft);
// The id of the locked part for a typed code: "pc_" and 64 hexadecimal digits, a one-way hash
// of the post's id and the code (trimmed, in lower case).
QString lockedKey(const QString &postId, const QString &typedCode);
// The form every locked part's id must have (a regular expression, whole match).
QString lockedKeyPattern();
// The writes of an edit. asRead is the post as the editor was opened on it (with its locked
// part merged when it has one), pollAsRead its poll then (the draft keeps the poll when it
// still holds that one), storedPoll the post's poll as stored now (its counts). Throws
// std::invalid_argument for a post with locked content that was not opened with it.
PostEdit editWrites(const PostDraft &draft, const CommunityPost &asRead, const std::optional<Json> &pollAsRead,
                    const Json &storedPoll);

// An older post's check: the typed code against its stored form, both trimmed and in lower
// case; a stored form that is not a hash (the oldest posts) is compared as text.
bool passcodeMatches(const QString &typed, const QString &stored);

QString text(const Json &post, const char *key, const QString &fallback = {});
// When a post or comment was written, as local ISO text: the store's own time for what is
// written now, or the text that earlier writers stored; empty when it has neither.
QString createdAtText(const Json &record);
// The same as a time, for ordering; invalid when it has none that parses.
QDateTime createdTime(const Json &record);
int counter(const Json &post, const char *key);
bool hasExam(const Json &post);
// A link-only exam's post is readable by anybody, so nothing read from it may open the exam:
// posts stored before that rule still name the exam's id and code. The fields that clear those
// names (the exam id, and the summary with its id and code emptied); an empty object when the
// post is not such a post or names nothing. The owner's next edit writes them.
Json examNamesToClear(const Json &post);
// Characters above U+FFFF and U+2600-U+27BF removed, trimmed.
QString withoutEmoji(const QString &tag);
// "الآن", "منذ 5 د", "منذ 3 س", "منذ 2 يوم" or "2026/3/7"; empty when the date does not parse.
QString timeAgo(const QString &createdAt, const QDateTime &now);
// The teacher wall's form: whole minutes, hours and days up to a week, then the date.
QString wallTimeAgo(const QString &createdAt, const QDateTime &now);
}  // namespace community_post
