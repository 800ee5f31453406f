// An exam's class passcode is kept only as a salted hash: exam documents are readable by every
// student who has the code, so the clear text must never be stored in one.
#pragma once
#include <QString>

namespace online_exam_passcode {
// The stored form of a typed passcode ("pbkdf2$<iterations>$<salt>$<hash>"); the passcode is
// trimmed first. Empty for a blank passcode.
QString seal(const QString &clearPasscode);
bool isSealed(const QString &stored);
// Whether what a student typed opens an exam whose stored passcode is `stored`. Exams written
// before passcodes were sealed hold the clear text, which is compared as it is, trimmed.
bool matches(const QString &stored, const QString &typed);
}  // namespace online_exam_passcode
