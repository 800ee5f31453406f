// A commit's receipt: a small document the online client creates in the same commit as the writes
// it sends, on condition that it does not exist yet. A commit whose answer was lost (the service
// failed on it after it arrived, the connection was cut, the deadline ran out) may then be sent
// again without being applied twice: a second application finds the receipt and fails whole.
// Whether the commit landed is learnt through the receipt: a fence creates the receipt alone,
// marked as the fence's. When the fence is created, the commit can never land any more; when the
// receipt is there without the fence's mark, the commit landed.
//
//   commit_receipts/<uid>/receipts/<20 letters and digits>: {"at": the store's time}
//                                        made by a fence: {"at": the store's time, "fenced": true}
//
// Each account creates and reads its own receipts (a guest's anonymous account too); nobody
// lists, changes or removes one. The online service removes them within a day or so of their
// time, by the time-to-live policy on "at" that the index file declares.
#pragma once
#include <QString>

#include "platform/cloud/document_write.h"

class CloudRuleSet;

namespace commit_receipts {

inline const QString kCollection = QStringLiteral("commit_receipts");
inline const QString kReceipts = QStringLiteral("receipts");
inline const QString kTime = QStringLiteral("at");
inline const QString kFenced = QStringLiteral("fenced");

// A new receipt of this account, under an id nobody else can guess.
QString fresh(const QString &uid);
bool isReceipt(const QString &documentPath);
// The receipt's own write: the store's time, and the fence's mark for a fence.
DocumentWrite write(const QString &receiptPath, bool fence);
// Whether a receipt read back was made by a fence.
bool madeByFence(const Json &receiptData);

// The receipts' rule and their time-to-live policy.
void addAccessRule(CloudRuleSet &rules);

}  // namespace commit_receipts
