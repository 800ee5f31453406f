// A student's fee for the current month as the ledger stores it ("feeStatus"): paid, exempt, or
// outstanding for any other text (the empty text of a student never marked too), read after
// trimming. The ledger pages write only the three stored values.
#pragma once
#include <QString>

enum class FeeStatus { paid, outstanding, exempt };

namespace fee_status {
FeeStatus of(const QString &storedValue);
// "paid", "due" or "exempt".
QString storedValue(FeeStatus status);
// "تم السداد", "متبقي", "معفي": the word a student row ends with.
QString rowLabel(FeeStatus status);
// "مسدد ✓" for a paid student, "تسديد" otherwise.
QString badgeText(FeeStatus status);
// The status menu's entries: "تم السداد (مدفوع)", "متبقي (غير مسدد)", "معفي من الاشتراك".
QString menuEntry(FeeStatus status);
// The statement's status column: "مسدد", "متبقي", "معفي".
QString statementText(FeeStatus status);
// What a tap on the badge makes of a status: paid becomes outstanding, anything else paid.
FeeStatus toggled(FeeStatus status);
}  // namespace fee_status
