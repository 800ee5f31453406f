/*
 * Holds one process-wide handler, replaced by each later set, and passes it one of two fixed
 * sentences with the saved flag; with no handler set, learning an outcome does nothing here.
 */
#include "platform/cloud/commit_outcome.h"

namespace commit_outcome {

namespace {
Handler &handler() {
  static Handler installed;
  return installed;
}
}  // namespace

void setLearnedHandler(Handler learnedHandler) { handler() = std::move(learnedHandler); }

void learned(bool saved) {
  if (handler()) handler()(saved ? savedSentence() : notSavedSentence(), saved);
}

QString savedSentence() { return QStringLiteral(u"تأكدنا الآن: حُفظ التغيير الذي تأخّر ردّ السحابة عليه."); }

QString notSavedSentence() {
  return QStringLiteral(u"تأكدنا الآن: لم يُحفظ التغيير الذي تأخّر ردّ السحابة عليه؛ يمكنك إعادته.");
}

}  // namespace commit_outcome
