/*
 * Reads single items of an AI answer strictly and keeps the tally of those left out. The
 * ai_answer_items functions return a flaw or nothing instead of repairing a value; a caller passes
 * the flaw to AiLeftOut::add, and the sentence methods turn the counts into an Arabic explanation
 * for the screen.
 */
#include "services/ai_answer_items.h"

#include <QSet>

#include "platform/core/answer_form.h"

namespace {

// Sets the order in which sentence lists the causes. A new flaw needs an entry here, a case in
// because and a larger counts_ array.
constexpr std::array<AiItemFlaw, 6> kFlaws{AiItemFlaw::incomplete,     AiItemFlaw::notText,
                                           AiItemFlaw::tooFewOptions,  AiItemFlaw::repeatedOption,
                                           AiItemFlaw::keyNotAnOption, AiItemFlaw::notTrueOrFalse};

QString because(AiItemFlaw flaw) {
  switch (flaw) {
    case AiItemFlaw::incomplete:
      return QStringLiteral(u"لأن النص أو الإجابة فارغة");
    case AiItemFlaw::notText:
      return QStringLiteral(u"لأن قيمة في موضع نص ليست نصاً");
    case AiItemFlaw::tooFewOptions:
      return QStringLiteral(u"لأن الخيارات أقل من المطلوب");
    case AiItemFlaw::repeatedOption:
      return QStringLiteral(u"لأن الخيارات مكررة");
    case AiItemFlaw::keyNotAnOption:
      return QStringLiteral(u"لأن الإجابة ليست بين الخيارات");
    case AiItemFlaw::notTrueOrFalse:
      return QStringLiteral(u"لأن الإجابة ليست صح أو خطأ (True / False)");
  }
  return {};
}

}  // namespace

// The enum value itself is the index, so the flaws must stay numbered from 0 without gaps.
void AiLeftOut::add(AiItemFlaw flaw) { ++counts_[static_cast<size_t>(flaw)]; }

qsizetype AiLeftOut::count() const {
  qsizetype total = 0;
  for (qsizetype n : counts_) total += n;
  return total;
}

qsizetype AiLeftOut::count(AiItemFlaw flaw) const { return counts_[static_cast<size_t>(flaw)]; }

QString AiLeftOut::sentence(const ArabicNoun &noun) const {
  if (isEmpty()) return {};
  QStringList causes;
  // The starting value is never shown: a non-empty tally sets it to a counted flaw in the loop.
  AiItemFlaw only = AiItemFlaw::incomplete;
  for (AiItemFlaw flaw : kFlaws) {
    if (count(flaw) == 0) continue;
    only = flaw;
    causes << QString::number(count(flaw)) + QLatin1Char(' ') + because(flaw);
  }
  const QString lead =
      QStringLiteral(u"تُرك ") + arabicCount(count(), noun) + QStringLiteral(u" من رد الذكاء الاصطناعي");
  // A single cause drops its own number, because the lead already gives the total. With one
  // incomplete item and two bad keys, the lead says 3 and the causes follow as 1 and 2.
  if (causes.size() == 1) return lead + QLatin1Char(' ') + because(only) + QLatin1Char('.');
  return lead + QStringLiteral(u": ") + causes.join(QStringLiteral(u"، و")) + QLatin1Char('.');
}

QString AiLeftOut::unusableSentence(const ArabicNoun &noun) const {
  return QStringLiteral(u"تعذر استخدام رد الذكاء الاصطناعي. ") + sentence(noun);
}

namespace ai_answer_items {

// A missing or null member gives an empty text without a flaw, leaving the caller to decide
// whether that makes the item incomplete.
TextReading text(const Json &item, const char *key) {
  if (!item.is_object()) return {};
  const auto it = item.find(key);
  if (it == item.end() || it->is_null()) return {};
  if (!it->is_string()) return {{}, AiItemFlaw::notText};
  return {json::toQ(it->get_ref<const std::string &>()), std::nullopt};
}

// One entry that is not a string rejects the whole list; an empty array is valid and gives an
// empty list.
std::optional<QStringList> texts(const Json &list) {
  QStringList out;
  if (!list.is_array()) return std::nullopt;
  for (const Json &entry : list) {
    if (!entry.is_string()) return std::nullopt;
    out << json::toQ(entry.get_ref<const std::string &>());
  }
  return out;
}

std::optional<AiItemFlaw> optionsFlaw(const QStringList &options, qsizetype fewest) {
  // The count is checked first, so a list that is both short and repetitive is reported as
  // tooFewOptions.
  if (options.size() < fewest) return AiItemFlaw::tooFewOptions;
  QSet<QString> seen;
  for (const QString &option : options) {
    const QString form = text::answerForm(option);
    if (seen.contains(form)) return AiItemFlaw::repeatedOption;
    seen.insert(form);
  }
  return std::nullopt;
}

std::optional<qsizetype> keyIndex(const QStringList &options, const QString &key) {
  const QString wanted = text::answerForm(key);
  // Without this check a blank key would match a blank option.
  if (wanted.isEmpty()) return std::nullopt;
  // The first match wins, so the position is unambiguous only for options that optionsFlaw has
  // found distinct.
  for (qsizetype i = 0; i < options.size(); ++i)
    if (text::answerForm(options.at(i)) == wanted) return i;
  return std::nullopt;
}

}  // namespace ai_answer_items
