// An exam's class passcode. An exam document is readable by every student who has its id or
// code, so an exam with a passcode holds neither the code nor anything made from it (a stored
// hash would let a client test guesses on its own), nor its questions: "passcodeSealed": true,
// and the questions in "online_exams/{id}/sealed/{key}", whose id is derived from the exam's id
// and the code as typed (trimmed). Typing the code names that document; finding it opens the
// exam, and an attempt must name it. Exams stored before this hold a salted hash of the code
// (or, older still, the code itself) and their questions inline; they still open with their code.
#pragma once
#include <QString>

namespace online_exam_passcode {
// The id of an exam's sealed questions for a typed code: "pc_" and 64 hexadecimal digits, a
// one-way hash of the exam's id and the code, trimmed (empty for a blank code).
QString sealedKey(const QString &examId, const QString &typed);
// The form every sealed part's id must have (a regular expression, whole match).
QString sealedKeyPattern();
// The older stored form of a typed passcode ("pbkdf2$<iterations>$<salt>$<hash>"), kept to
// read exams stored before the questions were sealed. Empty for a blank passcode.
QString seal(const QString &clearPasscode);
bool isSealed(const QString &stored);
// Whether what a student typed opens an older exam whose stored passcode is `stored`. Exams
// written before passcodes were hashed hold the clear text, which is compared as it is, trimmed.
bool matches(const QString &stored, const QString &typed);
}  // namespace online_exam_passcode
