#include "curriculum_units/bank_text_patterns.h"

#include "platform/core/ecma_regex.h"

QString withoutBankInstructionLine(const QString &question) {
  static const QRegularExpression instruction = text::ecmaRegex(
      QStringLiteral("^(?:Choose the (?:correct|best) (?:expression|word|answer|option) that (?:best )?completes "
                     "the (?:following )?sentence[\\.\\:]?\\s*\\n+)"),
      QStringLiteral("i"));
  QString out = question;
  out.remove(instruction);
  return out;
}

QRegularExpressionMatch firstBankBlank(const QString &sentence) {
  static const QRegularExpression blank = text::ecmaRegex(QStringLiteral("_{2,}|\\.{3,}"));
  return blank.match(sentence);
}
