#include "exam_skills/exam_skills_drills.h"

#include <QRegularExpression>
#include <algorithm>

#include "platform/core/ecma_regex.h"
#include "preparatory_banks/prep_dialogue_bank.h"

namespace {
QString drillText(const Json &item, const char *key) {
  const auto it = item.find(key);
  if (it == item.end() || it->is_null()) return {};
  return json::asText(*it);
}

bool drillHasRaw(const QList<Json> &items, const QString &raw) {
  return std::any_of(items.begin(), items.end(), [&](const Json &item) { return drillText(item, "raw") == raw; });
}
}  // namespace

namespace exam_skills_drills {
QString stageKeyForGrade(const QString &gradeId) {
  if (gradeId.startsWith(QLatin1Char('p')) && !gradeId.startsWith(QLatin1String("prep")))
    return QStringLiteral("primary");
  if (gradeId.startsWith(QLatin1String("sec"))) return QStringLiteral("sec");
  return QStringLiteral("prep");
}

QString normAnswer(const QString &text) {
  static const QRegularExpression finalMarks = text::ecmaRegex(QStringLiteral("[.!?]+$"));
  static const QRegularExpression spaces = text::ecmaRegex(QStringLiteral("\\s+"));
  QString out = text.trimmed().toLower();
  out.remove(finalMarks);
  out.replace(spaces, QStringLiteral(" "));
  return out;
}

QList<Json> rewritesFor(const UnitList &units, const QString &gradeId, int unitNumber) {
  QList<Json> items;
  for (const UnitRef &unit : units) {
    if (!unit || unit->gradeId != gradeId || unit->unitNumber != unitNumber) continue;
    for (const Json &item : unit->brackets) {
      const QString raw = drillText(item, "raw").trimmed();
      const QString ans = drillText(item, "ans").trimmed();
      if (raw.isEmpty() || ans.isEmpty() || drillHasRaw(items, raw)) continue;
      items << Json{{"raw", json::toStd(raw)}, {"ans", json::toStd(ans)}};
    }
  }
  if (gradeId == QLatin1String("prep3")) {
    for (const Json &item : PrepStageDialogueAndStoryBank::getAllPrep3Rewrite(unitNumber)) {
      const QString raw = drillText(item, "raw").trimmed();
      if (!raw.isEmpty() && !drillHasRaw(items, raw)) items << item;
    }
  }
  return items.isEmpty() ? PrepStageDialogueAndStoryBank::getAllPrep3Rewrite(unitNumber) : items;
}

QList<Json> dialoguesFor(const UnitList &units, const QString &gradeId, int unitNumber) {
  if (gradeId == QLatin1String("prep1") || gradeId == QLatin1String("prep2") || gradeId == QLatin1String("prep3"))
    return PrepStageDialogueAndStoryBank::getDialogues(gradeId, unitNumber);
  QList<Json> items;
  for (const UnitRef &unit : units) {
    if (!unit || unit->gradeId != gradeId || unit->unitNumber != unitNumber) continue;
    for (const Json &item : unit->boxFill) {
      const QString text = drillText(item, "text").trimmed();
      const auto answers = item.find("answers");
      if (text.isEmpty() || answers == item.end() || !answers->is_array() || answers->empty()) continue;
      items << Json{{"text", json::toStd(text)}, {"answers", *answers}};
    }
  }
  return items.isEmpty() ? PrepStageDialogueAndStoryBank::getDialogues(QStringLiteral("prep3"), unitNumber) : items;
}

Json fallbackRewrite() {
  return Json{{"raw", "If he does not train well, he will lose. (Unless)"},
              {"ans", "Unless he trains well, he will lose."}};
}

bool rewriteIsRight(const QString &typed, const Json &item) {
  const QString answer = normAnswer(typed);
  return !answer.isEmpty() && answer == normAnswer(drillText(item, "ans"));
}

QStringList acceptedForms(const QString &modelAnswer) {
  static const QRegularExpression slash = text::ecmaRegex(QStringLiteral("\\s*/\\s*"));
  QStringList forms;
  for (const QString &piece : modelAnswer.split(slash)) {
    const QString form = normAnswer(piece);
    if (!form.isEmpty()) forms << form;
  }
  return forms;
}

bool blankIsRight(const QString &typed, const QString &modelAnswer) {
  const QString answer = normAnswer(typed);
  return !answer.isEmpty() && acceptedForms(modelAnswer).contains(answer);
}

QStringList dialogueAnswers(const Json &dialogue) {
  QStringList answers;
  const auto it = dialogue.find("answers");
  if (it == dialogue.end() || !it->is_array()) return answers;
  for (const Json &answer : *it) answers << (answer.is_null() ? QString() : json::asText(answer));
  return answers;
}

int shownBlanks(const Json &dialogue) { return std::min(static_cast<int>(dialogueAnswers(dialogue).size()), 4); }
}  // namespace exam_skills_drills
