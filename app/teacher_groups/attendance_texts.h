// The texts students' marks are made of (class dates and marks), each held once for the whole
// process and named by a number: a ledger's hundreds of thousands of marks use a few hundred
// texts. A text once added stays; any thread may add and read.
#pragma once
#include <QString>
#include <QtGlobal>

namespace attendance_texts {
// The number of this text, added when it is new.
quint32 idOf(const QString &text);
// The text of a number idOf gave; the reference stays valid for the whole run.
const QString &text(quint32 id);
}  // namespace attendance_texts
