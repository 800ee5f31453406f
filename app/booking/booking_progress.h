// How the student's screens tell a booking's state: its colour, its status line, the step of
// the four-step progress, whether it is confirmed (approved with a code) or closed, and the
// days its code stays valid.
#pragma once
#include <QRgb>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/core/json.h"

namespace booking_progress {
bool isConfirmed(const Json &booking);
bool isClosed(const Json &booking);
QRgb color(const Json &booking);
// Days remaining as the bar says them.
QString statusLine(const Json &booking, std::optional<int> daysRemaining);
// "pending" 0, "awaiting_payment" 1, "payment_submitted" 2, "approved" 3, anything else 0.
int currentStep(const QString &status);
const QStringList &stepLabels();
// Whole days from now to the ISO time, truncated toward zero; none when empty or unreadable.
std::optional<int> daysRemaining(const QString &validUntilIso);
}  // namespace booking_progress
