// The public record of a booking ("booking_lookup/<ref>"): the reference, the teacher and the
// status, nothing else. A look-up by reference from another account or computer reads this,
// never the request itself, which holds the family's phone and the transfer's details. It is
// made in the same commit as the request and follows the request's status.
#pragma once
#include <QCoroTask>
#include <QString>
#include <optional>

#include "platform/core/json.h"

namespace booking_lookup {
inline const QString collection = QStringLiteral("booking_lookup");
QString documentPath(const QString &ref);
// The record of a request document.
Json recordOf(const Json &request);
// The record, or none when no booking has this reference. Throws the cloud's error.
QCoro::Task<std::optional<Json>> find(QString ref);
// Brings the record's status to the request's after a transition; a booking made elsewhere
// without a record is left so. Never throws.
QCoro::Task<> followStatus(QString ref, QString status);
// The device's entry for a found booking: its reference, teacher and status only.
Json localEntry(const QString &ref, const Json &record);
}  // namespace booking_lookup
