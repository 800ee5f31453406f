// Whether a chosen PDF can go to the library as it is: one that opens only with its password
// (or is locked in a way no reader opens) reaches no pupil who lacks it, so it is refused with
// that reason before anything is sent.
#pragma once
#include <QCoroTask>
#include <QString>

namespace pdf_for_publishing {
// Opens the file off the window's thread. The sentence of the refusal, naming the file; empty
// when readers can open it without a password (a file that does not open at all is the
// upload's to tell).
QCoro::Task<QString> refusal(QString path);
}  // namespace pdf_for_publishing
