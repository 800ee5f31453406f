/*
 * Brings a name to one common spelling by lower-casing it and running an ordered list of
 * regular-expression replacements over it.
 */
#include "platform/cloud/rules_name_form.h"

#include <QRegularExpression>

namespace rules_name_form {

const std::vector<Step> &steps() {
  // The order matters: a slash turns into a space before runs of spaces shrink to one, and
  // trimming comes last, when at most one space is left at either end. " a / b " becomes " a b "
  // and then "a b".
  static const std::vector<Step> list = {
      {QStringLiteral("[\\x{064B}-\\x{065F}\\x{0640}\\x{200B}-\\x{200F}\\x{202A}-\\x{202E}\\x{2066}-\\x{2069}]"), {}},
      {QStringLiteral("[\\x{0622}\\x{0623}\\x{0625}]"), QStringLiteral(u"ا")},
      {QStringLiteral("[\\x{0649}\\x{06CC}]"), QStringLiteral(u"ي")},
      {QStringLiteral("\\x{06A9}"), QStringLiteral(u"ك")},
      {QStringLiteral("\\x{0629}"), QStringLiteral(u"ه")},
      // A path's separator would end the claim's id in a rule's lookup: it reads as a space.
      {QStringLiteral("/"), QStringLiteral(" ")},
      {QStringLiteral("[\\t\\n\\x{0B}\\f\\r \\x{A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}\\x{205F}"
                      "\\x{3000}\\x{FEFF}]+"),
       QStringLiteral(" ")},
      {QStringLiteral("^ | $"), {}},
  };
  return list;
}

QString of(const QString &text) {
  // Compiled once, on the first call, in the order of steps(), so index i pairs a pattern with its
  // replacement.
  static const std::vector<QRegularExpression> compiled = [] {
    std::vector<QRegularExpression> out;
    for (const Step &step : steps()) out.emplace_back(step.pattern);
    return out;
  }();
  QString form = text.toLower();
  for (size_t i = 0; i < compiled.size(); ++i) form.replace(compiled[i], steps()[i].replacement);
  return form;
}

}  // namespace rules_name_form
