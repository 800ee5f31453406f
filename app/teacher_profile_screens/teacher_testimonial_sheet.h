// The sheet in which a visitor writes a testimonial on a teacher's page: stars, the writer's
// name and grade (a signed-in teacher writes as a fellow teacher), the message, and the
// publishing with the notification to the teacher.
#pragma once
#include <QCoroTask>
#include <QString>

class QWidget;

struct TestimonialPage {
  QString pageKey;
  QString teacherName;  // cleaned
  QString teacherUid;   // the page's account, empty when it has none
};

namespace teacher_testimonial_sheet {
// True once a testimonial was published. A writer the teacher blocked, whose address is not
// verified (offered the verification), or who already wrote on this page, gets a message and no
// sheet; failures are shown in snack bars.
QCoro::Task<bool> open(QWidget *context, TestimonialPage page);
}  // namespace teacher_testimonial_sheet
