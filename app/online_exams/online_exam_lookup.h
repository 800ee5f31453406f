// What a pasted code or an exam link names: an exam id or a share code ("VX-123456").
#pragma once
#include <QString>
#include <QStringList>
#include <optional>

struct OnlineExamLookup {
  std::optional<QString> examId;
  std::optional<QString> shareCode;
};

namespace online_exam_lookup {
// Trimmed, upper case, without spaces, with the "VX-" prefix ensured.
QString normalizeShareCode(const QString &text);
// The maker's two web domains ("endpoints.webHost", "endpoints.siteHost"), lower case; unset
// ones are left out.
QStringList makerDomains();
// makerDomains: the maker's web domains, whose links count as exam links without a scheme.
OnlineExamLookup parseExamLookupFromInput(const QString &input, const QStringList &makerDomains);
}  // namespace online_exam_lookup
