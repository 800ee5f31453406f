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
  return decimal(withoutLeadingQ(key).section(QLatin1Char('_'), 0, 0));
}

}  // namespace exam_pages
