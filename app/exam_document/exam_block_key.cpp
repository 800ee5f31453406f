#include "exam_document/exam_block_key.h"

namespace exam_pages {
namespace {

QString withoutLeadingQ(const QString &key) {
  if (key.startsWith(QLatin1Char('q')) || key.startsWith(QLatin1Char('Q'))) return key.mid(1);
  return key;
}

std::optional<int> decimal(const QString &digits) {
  bool ok = false;
  const int number = digits.toInt(&ok, 10);
  if (!ok) return std::nullopt;
  return number;
}

}  // namespace

std::optional<int> questionNumberOfKey(const QString &key) {
  const QString rest = withoutLeadingQ(key);
  if (rest.contains(QLatin1Char('_'))) return std::nullopt;
  return decimal(rest);
}

std::optional<int> questionNumberOfBlock(const QString &key) {
  const QString rest = withoutLeadingQ(key);
  qsizetype digits = 0;
  while (digits < rest.size() && rest.at(digits) >= u'0' && rest.at(digits) <= u'9') ++digits;
  if (digits == 0) return std::nullopt;
  return decimal(rest.left(digits));  // none when the digits overflow
}

}  // namespace exam_pages
