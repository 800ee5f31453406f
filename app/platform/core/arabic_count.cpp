#include "platform/core/arabic_count.h"

QString arabicCount(qint64 count, const ArabicNoun &noun) {
  if (count == 1) return noun.one;
  if (count == 2) return noun.dual;
  const qint64 lastTwo = (count < 0 ? -count : count) % 100;
  const QString &form = lastTwo >= 3 && lastTwo <= 10    ? noun.plural
                        : lastTwo >= 11 && lastTwo <= 99 ? noun.accusative
                                                         : noun.singular;
  return QString::number(count) + u' ' + form;
}

namespace arabic_nouns {

const QList<const ArabicNoun *> &all() {
  static const QList<const ArabicNoun *> nouns = {&mark,
                                                  &page,
                                                  &readyPage,
                                                  &question,
                                                  &word,
                                                  &student,
                                                  &registeredStudent,
                                                  &contestant,
                                                  &participant,
                                                  &group,
                                                  &point,
                                                  &strengtheningPoint,
                                                  &weakPoint,
                                                  &submission,
                                                  &note,
                                                  &remark,
                                                  &exam,
                                                  &appointment,
                                                  &like,
                                                  &booking,
                                                  &unit,
                                                  &review,
                                                  &verifiedReview,
                                                  &card,
                                                  &blank,
                                                  &block,
                                                  &blockOrQuestion,
                                                  &questionOrBlock,
                                                  &listEntry,
                                                  &file,
                                                  &picture,
                                                  &readyFile,
                                                  &availableFile,
                                                  &item,
                                                  &second,
                                                  &minute,
                                                  &hour,
                                                  &day,
                                                  &lesson,
                                                  &session,
                                                  &vocabularyItem,
                                                  &grade,
                                                  &sentence,
                                                  &comment,
                                                  &linkingWord,
                                                  &detectedLinkingWord,
                                                  &helpingWord,
                                                  &talkingWord,
                                                  &savedWord,
                                                  &extractedCoreWord,
                                                  &ruledLine,
                                                  &clause,
                                                  &grammarRule,
                                                  &loggedActivity,
                                                  &account,
                                                  &document,
                                                  &value};
  return nouns;
}

}  // namespace arabic_nouns
