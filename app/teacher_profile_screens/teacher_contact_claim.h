// The request to verify a teacher page: sign in when needed, a sheet with the phone and the
// proof, and the request sent to the administrators. The contact card's claim button and the
// page header's verification button both run it.
#pragma once
#include <QCoroTask>
#include <QString>

class QWidget;

namespace teacher_contact_claim {
// True once the request was sent (the page's claim status is then "pending"). A cancelled
// sign-in or a closed sheet sends nothing; failures are shown in snack bars.
QCoro::Task<bool> requestClaim(QWidget *context, QString teacherName);
}  // namespace teacher_contact_claim
