// The teacher's receiving account for payouts: Vodafone Cash or InstaPay and the number or
// address, saved into the teacher's document. A text under four characters is not saved.
#pragma once
#include <QCoroTask>
#include <QString>
#include <optional>

class QWidget;

struct PayoutAccount {
  QString method;   // "vodafone_cash" or "instapay"
  QString account;  // trimmed
};

namespace payout_account_sheet {
// The saved account; none when the sheet was closed without a save.
QCoro::Task<std::optional<PayoutAccount>> edit(QWidget *parent, QString teacherUid, PayoutAccount current);
}  // namespace payout_account_sheet
