// A failure whose text is already the Arabic sentence the user reads ("يرجى كتابة رسالتك أو
// تقييمك أولاً", "تعذر تحميل محتوى المكتبة"). Throw it where an operation refuses for a reason
// the user must be told in those words; every other exception is technical, stays in the log,
// and reaches a screen only as the general sentence of the failure boundary
// (cloud_error_text::forFailure).
#pragma once
#include <QString>
#include <stdexcept>

class UserFacingError : public std::runtime_error {
 public:
  explicit UserFacingError(const QString &sentence) : std::runtime_error(sentence.toStdString()) {}
  explicit UserFacingError(const std::string &utf8Sentence) : std::runtime_error(utf8Sentence) {}

  QString sentence() const { return QString::fromUtf8(what()); }
};
