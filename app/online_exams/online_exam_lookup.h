// What a pasted code or an exam link names: an exam id or a share code ("VX-123456", or the
// full code of an exam shared by its link only, "VX-4821-K7QFM-2XD9P").
#pragma once
#include <QString>
#include <QStringList>
#include <optional>

struct OnlineExamLookup {
  std::optional<QString> examId;
  std::optional<QString> shareCode;
};

namespace online_exam_lookup {
// Read as every pasted code is (typed_secret::plainCode), without spaces, with the "VX-" prefix
// ensured; when the digits are followed by a whole secret (dashes anywhere, an O read as 0, an I
// or L as 1), the full code with its two dashes.
QString normalizeShareCode(const QString &text);
// An exam shared by its link only takes a full code: its short code and a random secret, so
// that no sweep of the short codes finds it ("VX-4821" and "K7QFM2XD9P" -> "VX-4821-K7QFM-2XD9P").
QString fullShareCode(const QString &shortCode, const QString &secret);
// Whether a normalised code is a full code.
bool isFullShareCode(const QString &code);
// The form of every full code (a regular expression, whole match).
QString fullShareCodePattern();
// The maker's two web domains ("endpoints.webHost", "endpoints.siteHost"), lower case; unset
// ones are left out.
QStringList makerDomains();
// makerDomains: the maker's web domains, whose links count as exam links without a scheme.
OnlineExamLookup parseExamLookupFromInput(const QString &input, const QStringList &makerDomains);
}  // namespace online_exam_lookup
