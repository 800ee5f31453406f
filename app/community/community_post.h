// The community post document: the post as the screens read it (parsed once from the stored
// document), what the composer and the editor write, how a passcode is kept (salted hash,
// never the code), and the readers' conventions.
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
  QString targetAudience;  // "public" when the post names none
  QString targetGrade;     // null: every grade
  QString passcode;        // the stored form (a hash, or an older post's plain code)
  QStringList images;      // as stored, trimmed, duplicates and empty ones dropped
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
  bool hasPasscode() const { return !passcode.trimmed().isEmpty(); }
  bool hasExam() const { return !onlineExamId.isEmpty() || onlineExamSummary.has_value(); }
  bool hasNote() const { return !pdfUrl.isEmpty() || !attachedPdfUrl.isEmpty(); }
  bool isForFollowers() const { return targetAudience == QLatin1String("followers"); }
  bool isForTeachers() const { return targetAudience == QLatin1String("teachers_only"); }
};

// The choices of the composer and the editor.
struct PostDraft {
  QString text;
  QString passcode;  // as typed; empty means none
  bool keepStoredPasscode = false;  // editor: the post's code stays as it is
  QString targetGrade;  // empty: every grade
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
