// The code that opens a student's portal summary. The short code ("ST-" and four digits) names
// the student in the teacher's ledger and on screen, but 9,000 of them are swept in minutes, so
// it opens nothing on its own: the full code adds a random secret of ten letters and digits
// (about 50 bits), printed on the student's card beside the short code and carried in the card's
// QR code and link ("ST-4821-K7QFM-2XD9P"). The portal document's id is derived from the full
// code by a one-way hash, so the secret never appears in a path, and an id of any other form is
// readable by nobody but its teacher.
#pragma once
#include <QString>

#include "platform/core/typed_secret.h"

namespace student_portal_code {
// The secret is typed_secret's: ten letters and digits that do not read alike.
inline constexpr int kSecretLength = typed_secret::kLength;
// A new secret from the system's cryptographic source.
QString newSecret();
// The full code of a short code and a secret: "ST-4821-K7QFM-2XD9P".
QString fullCode(const QString &shortCode, const QString &secret);
// What a parent typed, pasted or a link carried, in one form: read as every pasted code is
// (typed_secret::plainCode), no spaces, "ST-" in front and, when a whole secret follows the
// digits, the full code's dashes (an O read as 0, an I or L as 1).
QString normalize(const QString &typed);
// "ST-4821" of a normalised code (the whole code when it has no digits after "ST-").
QString shortCode(const QString &code);
// True when the normalised code carries a whole secret.
bool isFull(const QString &code);
// What a parent or a student is told of a code without its secret (the short code alone,
// which opens nothing): to type the whole code from the card or open the card's link.
QString incompleteCodeSentence(const QString &code);
// The portal document's id of a normalised full code: "sp_" and 64 hexadecimal digits.
QString documentId(const QString &code);
// The form every portal document id must have (a regular expression, whole match).
QString documentIdPattern();
}  // namespace student_portal_code
