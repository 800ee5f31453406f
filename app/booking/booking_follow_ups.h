// What follows a teacher's answer outside the cloud: the approved student put into one of the
// teacher's groups with the official code, and the WhatsApp messages (the code with the
// academy link, the payment reminder, the student's note to the teacher after sending).
#pragma once
#include <QCoroTask>
#include <QList>
#include <QString>

#include "booking/booking_request_record.h"
#include "teacher_groups/teacher_group.h"

namespace booking_follow_ups {
inline const QString newGroupChoice = QStringLiteral("__new__");

// The name a new group starts with in the dialog.
QString suggestedGroupName(const BookingRequest &booking);

struct Enrolment {
  QList<TeacherGroup> groups;  // the ledger after the change
  // The group that already holds the code (nothing to save), else empty.
  QString alreadyIn;
};
// The student of an approved booking added to the chosen group (or to a new group, first in
// the list, when the choice is "__new__" or names no group). A group that already holds the
// code, in any letter case, is left as it was.
Enrolment enrol(QList<TeacherGroup> groups, const BookingRequest &booking, const QString &code, const QString &choice,
                const QString &newGroupName, qint64 studentMs, qint64 groupMs);
// Loads the ledger, enrols and saves it when something changed.
QCoro::Task<Enrolment> enrolApproved(BookingRequest booking, QString code, QString choice, QString newGroupName);

QString codeMessage(const BookingRequest &booking, const QString &teacherName, const QString &code,
                    const QString &teacherSlug);
QString paymentReminder(const BookingRequest &booking, const QString &teacherName);
// The note the student may send the teacher after a booking was sent.
QString teacherNotice(const QString &ref, const QString &teacherName, const QString &studentName, const QString &grade,
                      const QString &packageLabel, int totalEgp);
// Opens the chat with the booking's phone, or the share screen when it has none. A phone the
// phone reader refuses opens the share screen too (the teacher picks the chat, the app guesses
// no number), and its refusal comes back for the screen to say; empty otherwise.
QString openForBooking(const BookingRequest &booking, const QString &message);
}  // namespace booking_follow_ups
