// How the student's screens tell a booking's state: its colour, its status line, the step of
// the four-step progress, whether it is confirmed (approved with a code) or closed, and the
// days its code stays valid.
#pragma once
#include <QList>
#include <QRgb>
#include <QString>
#include <QStringList>
#include <optional>

#include "booking/my_booking.h"

namespace booking_progress {
bool isConfirmed(const MyBooking &booking);
bool isClosed(const MyBooking &booking);
QRgb color(const MyBooking &booking);
// Days remaining as the bar says them.
QString statusLine(const MyBooking &booking, std::optional<int> daysRemaining);
// An approved booking whose code this account cannot read (the request was sent from another
// account, a guest's earlier session): where its code is.
QString approvedWithoutCodeLine();
// "pending" 0, "awaiting_payment" 1, "payment_submitted" 2, "approved" 3, anything else 0.
int currentStep(const QString &status);
const QStringList &stepLabels();
// The first booking of the list with this teacher that is still open (pending, waiting for the
// payment, or its payment under review): a second request to the teacher waits for it.
std::optional<MyBooking> openBookingWith(const QList<MyBooking> &bookings, const QString &teacherUid);
// Whole days from now to the ISO time, truncated toward zero; none when empty or unreadable.
std::optional<int> daysRemaining(const QString &validUntilIso);
}  // namespace booking_progress
