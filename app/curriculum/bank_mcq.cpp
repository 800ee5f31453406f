#include "curriculum/bank_mcq.h"

#include <QRegularExpression>

#include "curriculum/bank_json.h"
#include "curriculum_units/bank_text_patterns.h"

using namespace bankjson;

namespace {

const QString kLetters = QStringLiteral("ABCDE");

// A later option under a label already seen replaces the earlier text in place.
void putOption(QList<QPair<QString, QString>> &options, const QString &label, const QString &text) {
  for (auto &option : options) {
    if (option.first == label) {
      option.second = text;
      return;
    }
  }
  options.append({label, text});
}

QList<QPair<QString, QString>> readOptions(const Json &o) {
  QList<QPair<QString, QString>> options;
  const Json *value = present(o, "options");
  if (!value) return options;
  if (value->is_object()) {
    for (auto it = value->begin(); it != value->end(); ++it)
      putOption(options, QString::fromStdString(it.key()).trimmed().toUpper(), json::asText(it.value()));
  } else if (value->is_array()) {
    int position = 0;
    for (const Json &entry : *value) {
      if (position >= 5) break;
      const QString letter = kLetters.mid(position, 1);
      if (entry.is_object()) {
        const Json *label = present(entry, {"label", "letter"});
        putOption(options, label ? text(label).trimmed().toUpper() : letter,
                  trimmed(entry, {"text", "option_text", "text_en"}));
      } else {
        putOption(options, letter, json::asText(entry).trimmed());
      }
      ++position;
    }
  }
  return options;
}

// Labels may carry a question prefix ("Q12-C"); the letter is what follows the last hyphen.
QString bareLabel(const QString &label) {
  QString out = label.trimmed().toUpper();
  const int dash = out.lastIndexOf(QLatin1Char('-'));
  if (dash >= 0) out = out.mid(dash + 1).trimmed().toUpper();
  return out;
}

QString firstEntry(const Json &array) {
  return array.is_array() && !array.empty() ? json::asText(array.front()) : QString();
}

QString withoutInstructionLine(const QString &question) { return withoutBankInstructionLine(question).trimmed(); }

}  // namespace

bool BankMcq::hasOption(const QString &label) const {
  for (const auto &option : options)
    if (option.first == label) return true;
  return false;
}

QString BankMcq::option(const QString &label) const {
  for (const auto &option : options)
    if (option.first == label) return option.second;
  return {};
}

BankMcq BankMcq::fromJson(const Json &o) {
  BankMcq m;
  m.id = text(o, "id");
  m.focus = text(o, {"focus", "target_skill", "kind"});
  m.q = withoutInstructionLine(trimmed(o, {"question_text", "question", "prompt", "q"}));
  m.options = readOptions(o);
  m.marks = number(o, "marks", 1);

  const Json *answer = present(o, "answer");
  if (answer && answer->is_object()) {
    const Json &labels = list(*answer, {"correct_option_labels", "correct_option_ids"});
    m.answerLabel = labels.empty() ? QStringLiteral("A") : bareLabel(json::asText(labels.front()));
    const Json *texts = present(*answer, "correct_option_texts");
    m.answerText = texts ? firstEntry(*texts).trimmed() : QString();
    m.explanationAr = trimmed(*answer, "rationale_ar");
  } else {
    const Json *key = present(o, {"correct_answer_key", "answer"});
    m.answerLabel = key ? text(key).trimmed().toUpper() : QStringLiteral("A");
    const Json *answerText = present(o, "correct_answer_text");
    m.answerText = (answerText ? text(answerText) : m.option(m.answerLabel)).trimmed();
    m.explanationAr = trimmed(o, {"arabic_rationale", "explanation_ar"});
  }
  if (m.answerText.isEmpty() && m.hasOption(m.answerLabel)) m.answerText = m.option(m.answerLabel);
  return m;
}
