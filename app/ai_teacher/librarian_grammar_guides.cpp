// The grammar encyclopedia search and the guide to one curriculum unit.
#include "ai_teacher/librarian_content.h"
#include "ai_teacher/librarian_text_blocks.h"
#include "ai_teacher/smart_librarian_engine.h"
#include "ai_teacher/teacher_dictionary.h"
#include "curriculum/comprehensive_curriculum_bank.h"

std::optional<QString> SmartLibrarianEngine::matchAndExplainGrammarRules(const QString &normalized,
                                                                         const QString &lower, const QString &label) {
  QStringList collected;
  for (const GrammarEncyclopediaEntry &entry : librarian_content::grammarEncyclopedia())
    for (const QString &keyword : entry.keywords)
      if (normalized.contains(keyword) || lower.contains(keyword)) {
        collected << entry.content;
        break;
      }
  if (collected.isEmpty()) return std::nullopt;
  if (collected.size() == 1)
    return QStringLiteral(u"📘 **الشرح التفصيلي للقاعدة النحوية (") + label + QStringLiteral("):**\n\n") +
           collected.first();
  return QStringLiteral(u"📘 **مقارنة وشرح القواعد النحوية المطلوبة (") + label + QStringLiteral("):**\n\n") +
         collected.mid(0, 3).join(QStringLiteral("\n\n---\n\n"));
}

QString SmartLibrarianEngine::buildUnitExplanationResponse(int number, const std::optional<QString> &gradeId) {
  const QString grade = ComprehensiveCurriculumBank::normalizeGradeId(gradeId.value_or(QStringLiteral("sec3")));
  UnitList units;
  for (const UnitRef &unit : ComprehensiveCurriculumBank::allUnits())
    if (unit->gradeId == grade) units << unit;
  if (units.isEmpty())
    return QStringLiteral(u"عذراً، لم يتم العثور على بيانات الوحدة رقم ") + QString::number(number) +
           QStringLiteral(u". يرجى تحديد الصف الدراسي أولاً.");
  UnitRef unit = units.at(std::clamp<qsizetype>(number - 1, 0, units.size() - 1));
  for (const UnitRef &candidate : units)
    if (candidate->unitNumber == number) {
      unit = candidate;
      break;
    }
  QStringList out = {QStringLiteral(u"📚 **الدليل الشامل لـ ") + unit->unitTitleEn + QStringLiteral(" (") +
                         unit->unitTitleAr + QStringLiteral(")**"),
                     QStringLiteral(u"🏫 **الصف الدراسي:** ") + unit->gradeNameAr, QString(), QStringLiteral("---"),
                     QStringLiteral(u"### 1️⃣ أهم المفردات والمصطلحات (Key Vocabulary):")};
  for (const QString &word : unit->vocabulary.mid(0, 16)) {
    const QList<DictionaryEntry> entries = TeacherDictionaryService::searchOfflineInstant(word);
    out << QStringLiteral(u"• **") + word + QStringLiteral(u"** ⬅️ ") +
               (entries.isEmpty() ? QStringLiteral(u"من مفردات الوحدة الأساسية") : entries.first().ar);
  }
  out << QString() << QStringLiteral("---") << QStringLiteral(u"### 2️⃣ القاعدة النحوية المقررة (Grammar Focus):")
      << QStringLiteral(u"🔹 **عنوان القاعدة:** `") + unit->grammarTitle + QStringLiteral("`");
  if (const std::optional<QString> grammar =
          matchAndExplainGrammarRules(normalizeAr(unit->grammarTitle), unit->grammarTitle.toLower(), unit->gradeNameAr))
    out << *grammar;
  if (!unit->writing.isEmpty()) {
    const Json &item = unit->writing.first();
    QString title = librarian_text::textOf(item, "title");
    if (title.isEmpty()) title = unit->unitTitleEn;
    // The units carry a model text under "sample" (merged banks) or only guiding points.
    QString model = librarian_text::textOf(item, "sample").trimmed();
    if (model.isEmpty()) {
      const QStringList guiding = json::stringList(item, "guiding");
      if (!guiding.isEmpty()) model = QStringLiteral(u"عناصر مساعدة: ") + guiding.join(QStringLiteral(" / "));
    }
    out << QString() << QStringLiteral("---")
        << QStringLiteral(u"### 3️⃣ موضوع الكتابة التطبيقي للوحدة (") + title + QStringLiteral("):") << model;
  }
  out << QString() << QStringLiteral("---") << QStringLiteral(u"### 4️⃣ أهم أسئلة الامتحانات على الوحدة (مجابة):");
  int k = 1;
  for (const Json &item : unit->mcqs.mid(0, 4)) {
    const QStringList options = librarian_text::optionsOf(item);
    const QString answer = options.isEmpty()
                               ? QString()
                               : options.at(librarian_text::answerIndexOf(item, static_cast<int>(options.size())));
    out << QString::number(k++) + QStringLiteral(". ") + librarian_text::textOf(item, "q")
        << QStringLiteral(u"   الخيارات: `(") + options.join(QStringLiteral(" / ")) + QStringLiteral(")`")
        << QStringLiteral(u"   ✅ **الإجابة:** **") + answer + QStringLiteral("**") << QString();
  }
  if (!unit->brackets.isEmpty()) {
    const Json &item = unit->brackets.first();
    out << QStringLiteral(u"🔧 **سؤال تصحيح (Rewrite / Correct):**")
        << QStringLiteral(u"• ") + librarian_text::textOf(item, "raw")
        << QStringLiteral(u"  ✅ **الإجابة:** **") + librarian_text::textOf(item, "ans") + QStringLiteral("**");
  }
  return librarian_text::lines(out);
}
