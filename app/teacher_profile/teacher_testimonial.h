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

#include "platform/core/json_fwd.h"

// The longest message a testimonial takes, in characters; the sheet refuses a longer one and
// the access rules refuse to store it. Names go by the profile's display-name limit.
inline constexpr qsizetype kTestimonialMessageMaxChars = 1000;

struct TeacherTestimonialDraft {
  QString pageKey;      // the teacher key of the page
  QString teacherName;  // the cleaned page name
  QString teacherUid;   // the page's cloud account, empty when the page has none
  bool writerIsTeacher = false;
  QString teacherDisplayName;  // a teacher writer's display name, for an empty name field
  QString studentName;  // as typed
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

namespace teacher_testimonial {
inline constexpr char collection[] = "teachers_testimonials";

const QStringList &gradeChoices();
inline const QString teacherGrade() { return QStringLiteral(u"معلم زميل بالمكتبة"); }
inline const QString parentGrade() { return QStringLiteral(u"ولي أمر طالب"); }

// "teacher", "parent" or "student".
QString roleFor(bool writerIsTeacher, const QString &grade);
// The shown writer's name: the typed one, else the teacher's display name, "ولي أمر" or
// "طالب بالمكتبة".
QString studentNameFor(const TeacherTestimonialDraft &draft);
// The one document an actor may write on a page: "<actor key>__<page key>".
QString documentIdFor(const QString &actorKey, const QString &pageKey);
// The stored fields, in their written order; createdAt is the device's local time.
Json newFields(const TeacherTestimonialDraft &draft, const TestimonialWriter &writer);

// What readers show of a loaded testimonial, with the defaults of absent values.
QString shownName(const Json &testimonial);
QString shownGrade(const Json &testimonial);
int shownRating(const Json &testimonial);
bool isParent(const Json &testimonial);
// The mean of the ratings above 0, none when there is none.
std::optional<double> averageRating(const QList<Json> &testimonials);
}  // namespace teacher_testimonial

class TeacherTestimonialStore {
 public:
  static constexpr int loadLimit = 20;
  // The page's testimonials (at most 20, each with "docId"); none when the query failed.
  static QCoro::Task<std::optional<QList<Json>>> load(QString pageKey);
  // Whether this writer already has a testimonial on the page (for a guest, also one its device
  // wrote before guests had accounts); false when it cannot be read.
  static QCoro::Task<bool> hasWritten(TestimonialWriter writer, QString pageKey);
  // Writes the testimonial and gives its id; a guest writes in its anonymous account, made now
  // when it has none. Throws the Arabic sentence when the message is blank or the writer
  // already wrote one; cloud failures (a failed guest sign-in among them) are passed on.
  static QCoro::Task<QString> publish(TeacherTestimonialDraft draft, TestimonialWriter writer);
  static QCoro::Task<> remove(QString docId);
  // The current account, and the device.
  static TestimonialWriter currentWriter();
};
