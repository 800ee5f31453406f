// Who a writer is shown as beside what it writes for others (a comment, a testimonial, a
// notice): read from the writer's own stored profile by its account id, as the store checks it,
// never from a name the writer types. A teacher's profile shows its claimed name where it has
// one, else its display name, with the claimed mark only beside a verified claimed name, and
// its own picture; a student's profile shows its own name; an account with neither (a guest's
// anonymous one) is unnamed, and the app's fixed name for such a writer stands in.
#pragma once
#include <QCoroTask>
#include <QString>

struct WriterIdentity {
  QString name;  // empty: unnamed
  bool teacher = false;
  bool claimed = false;  // the name is the writer's verified claimed name
  QString photoUrl;      // a teacher's own picture, empty when none
};

namespace writer_identity {
// The writer's teacher profile (when asTeacher) or student profile. A profile that cannot be
// read leaves the writer unnamed.
QCoro::Task<WriterIdentity> of(QString uid, bool asTeacher);
// The names a writer without a name of its own is shown with: the app's fixed ones (the store
// takes only these besides the writer's own profile's name).
QString unnamedParent();
}  // namespace writer_identity
