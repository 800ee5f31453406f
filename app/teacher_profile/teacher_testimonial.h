// A word of thanks with a star rating on a teacher's page: the "teachers_testimonials"
// document, keyed to the teacher by the page key. An account (or, with nobody signed in, a
// device) writes one testimonial per teacher: the document id is built from the writer and
// the page, and the access rules accept no other id and no second write to it.
#pragma once
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "community/blocked_user_entry.h"
#include "platform/core/json_fwd.h"
#include "services/community_role.h"

// The longest message a testimonial takes, in characters; the sheet refuses a longer one and
// the access rules refuse to store it. Names go by the profile's display-name limit.
inline constexpr qsizetype kTestimonialMessageMaxChars = 1000;

struct TeacherTestimonialDraft {
  QString pageKey;      // the teacher key of the page
  QString teacherName;  // the cleaned page name
  QString teacherUid;   // the page's cloud account, empty when the page has none
  bool writerIsTeacher = false;
  // The writer's name as its own stored profile shows it (a teacher's claimed or display name,
  // a student's profile name), never typed; empty for a writer without one.
  QString studentName;
  bool nameClaimed = false;  // the name is the writer's verified claimed name
  QString grade;
  int rating = 5;
  QString message;  // as typed
};

// Who writes: the account (a guest's anonymous one included); before a guest's first write,
// nobody, and the device names the guest's earlier testimonials.
struct TestimonialWriter {
  QString uid;  // empty until a guest has an account
  QString deviceId;
  bool guest = false;  // nobody signed in with an e-mail or Google
  QString actorKey() const;
};

// A loaded testimonial as the page reads it, parsed once from its stored document: the writer
// as stored (what blocks are compared with) and as shown, with the defaults of absent values.
struct TeacherTestimonial {
  QString docId;
  QString storedName;        // "studentName" as stored, empty when absent
  QString role;              // "role" as stored, empty when absent
  QString name;              // shown: "طالب متفوق" when absent
  QString grade;             // shown: "طالب بالمكتبة" when absent
  bool nameClaimed = false;  // "authorNameClaimed": a teacher's verified claimed name
  // A parent also by the grade "ولي أمر طالب", unless a teacher.
  CommunityRole writer = CommunityRole::student;
  int stars = 5;                 // 0..5; 5 when the stored rating is no number
  std::optional<double> rating;  // the stored rating when it is a number
  QString message;
  QString authorUid;
  QString authorDeviceId;
  QString authorActorKey;

  static TeacherTestimonial fromDocument(const QString &docId, const Json &data);
  // "teacher", "parent" or "student".
  QString writerKey() const;
  CommunityUserRef storedAuthor() const;
  // The writer as the card shows them, for a new block.
  CommunityUserRef shownAuthor() const;
};

namespace teacher_testimonial {
inline constexpr char collection[] = "teachers_testimonials";

const QStringList &gradeChoices();
inline const QString teacherGrade() { return QStringLiteral(u"معلم زميل بالمكتبة"); }
inline const QString parentGrade() { return QStringLiteral(u"ولي أمر طالب"); }

// "teacher", "parent" or "student".
QString roleFor(bool writerIsTeacher, const QString &grade);
// The shown writer's name: its own profile's, else "ولي أمر" or "طالب بالمكتبة" (the app's
// names for a writer without one, which the store takes from anybody).
QString studentNameFor(const TeacherTestimonialDraft &draft);
// The one document an actor may write on a page: "<actor key>__<page key>".
QString documentIdFor(const QString &actorKey, const QString &pageKey);
// The stored fields, in their written order; createdAt is the device's local time.
Json newFields(const TeacherTestimonialDraft &draft, const TestimonialWriter &writer);

// The mean of the ratings above 0, none when there is none.
std::optional<double> averageRating(const QList<TeacherTestimonial> &testimonials);
}  // namespace teacher_testimonial

class TeacherTestimonialStore {
 public:
  static constexpr int loadLimit = 20;
  // The page's testimonials (at most 20); none when the query failed.
  static QCoro::Task<std::optional<QList<TeacherTestimonial>>> load(QString pageKey);
  // Whether this writer already has a testimonial on the page (for a guest, also one its device
  // wrote before guests had accounts); false when it cannot be read.
  static QCoro::Task<bool> hasWritten(TestimonialWriter writer, QString pageKey);
  // Writes the testimonial and gives its id. It takes an account of the writer's own (e-mail or
  // Google): a guest reads signInSentence() and nothing is written. Throws the Arabic sentence
  // when the message is blank, the writer is a guest or already wrote one; cloud failures are
  // passed on.
  static QCoro::Task<QString> publish(TeacherTestimonialDraft draft, TestimonialWriter writer);
  static QString signInSentence();
  static QCoro::Task<> remove(QString docId);
  // The current account, and the device.
  static TestimonialWriter currentWriter();
};
