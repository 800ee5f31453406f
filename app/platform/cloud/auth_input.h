// What every auth backend checks of an e-mail address before it asks anyone: the one
// spelling an account is kept under, and whether the text can be an address at all.
#pragma once
#include <QRegularExpression>
#include <QString>

namespace auth_input {

inline QString normalisedEmail(const QString &email) { return email.trimmed().toLower(); }

inline bool looksLikeEmail(const QString &email) {
  static const QRegularExpression pattern(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
  return pattern.match(email).hasMatch();
}

}  // namespace auth_input
