#include "platform/core/arabic_count.h"

const QString &arabicNounFor(qint64 count, const ArabicNoun &noun) {
  const qint64 lastTwo = (count < 0 ? -count : count) % 100;
  return lastTwo >= 3 && lastTwo <= 10 ? noun.plural : noun.singular;
}

QString arabicCount(qint64 count, const ArabicNoun &noun) {
  return QString::number(count) + u' ' + arabicNounFor(count, noun);
}
