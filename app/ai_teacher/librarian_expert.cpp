// The offline expert: answers any question from the curriculum, the banks, the dictionary and
// fixed texts, by the first branch whose test holds. It never returns an empty text.
#include "ai_teacher/ai_teacher_greetings.h"
#include "ai_teacher/librarian_text_blocks.h"
#include "ai_teacher/smart_librarian_engine.h"
#include "ai_teacher/teacher_dictionary.h"
#include "curriculum/comprehensive_curriculum_bank.h"
#include "platform/core/ecma_regex.h"
#include "services/user_role_service.h"

using librarian_text::containsAny;

namespace {

UnitList unitsOfGrade(const QString &grade) {
  UnitList units;
  for (const UnitRef &unit : ComprehensiveCurriculumBank::allUnits())
    if (unit->gradeId == grade) units << unit;
  return units;
}

QString backquoted(const QString &text) { return QLatin1Char('`') + text + QLatin1Char('`'); }

// What surrounds the word of a meaning request: the asking words before it, "in detail" after
// it, and quotation marks.
struct VocabularyTermPatterns {
  QRegularExpression lead, tail, quotes, spaces;
};

const VocabularyTermPatterns &vocabularyTermPatterns() {
  static const VocabularyTermPatterns patterns = [] {
    VocabularyTermPatterns p;
    p.lead = text::ecmaRegex(
        QStringLiteral(
            u"^(اشرح\\s+لي\\s+|اشرح\\s+|ما\\s+معنى\\s+|ما\\s+هو\\s+معنى\\s+|معنى\\s+|ترجم\\s+لي\\s+|ترجم\\s+|ما\\s+ترجمة\\s+|كلمة\\s+|كلمه\\s+|تعبير\\s+|جملة\\s+|what\\s+is\\s+the\\s+meaning\\s+of\\s+|meaning\\s+of\\s+|translate\\s+)+"),
        QStringLiteral("i"));
    p.tail = text::ecmaRegex(QStringLiteral(u"\\s+بالتفصيل.*$"));
    p.quotes = text::ecmaRegex(QStringLiteral(u"[\"'؟?]"));
    p.spaces = text::ecmaRegex(QStringLiteral("\\s+"));
    return p;
  }();
  return patterns;
}

// The word or phrase a meaning request asks about; nothing for an empty term or for a long
// sentence that names no meaning word.
std::optional<QString> vocabularyTermOf(const QString &question, bool meaningRequest) {
  const VocabularyTermPatterns &patterns = vocabularyTermPatterns();
  QString term = question;
  term.remove(patterns.lead);
  term.remove(patterns.tail);
  term.remove(patterns.quotes);
  term = term.trimmed();
  if (term.isEmpty()) return std::nullopt;
  if (term.split(patterns.spaces, Qt::SkipEmptyParts).size() > 5 && !meaningRequest) return std::nullopt;
  return term;
}

// The words of a meaning request that ask rather than name the word asked about.
bool isAskingWord(const QString &word) {
  static const QStringList asking = {"what", "does",  "do",      "is", "the",  "a",     "an",
                                     "mean", "means", "meaning", "of", "word", "please"};
  return asking.contains(word);
}

// Whether the entry is the word or phrase asked about: its English word is the term (without
// the asking words around it), or the term is one of its Arabic meanings.
bool entryIsTheTerm(const DictionaryEntry &entry, const QString &term) {
  static const QRegularExpression spaces(QStringLiteral("\\s+"));
  static const QRegularExpression meaningSeparators(QStringLiteral(u"[،,;/]"));
  QStringList words = term.toLower().split(spaces, Qt::SkipEmptyParts);
  words.removeIf(isAskingWord);
  if (!words.isEmpty() && words.join(QLatin1Char(' ')) == entry.word.trimmed().toLower()) return true;
  for (const QString &meaning : entry.ar.split(meaningSeparators, Qt::SkipEmptyParts))
    if (SmartLibrarianEngine::normalizeAr(meaning.trimmed()) == SmartLibrarianEngine::normalizeAr(term)) return true;
  return false;
}

}  // namespace

QCoro::Task<QString> SmartLibrarianEngine::generateExpertCurriculumResponse(QString question, QString userRole) {
  if (std::optional<QString> answer = co_await expertAnswerFor(question, userRole)) co_return *answer;
  co_return co_await buildContextualSmartFallback(question.trimmed(), detectGradeId(question.trimmed()));
}

QCoro::Task<std::optional<QString>> SmartLibrarianEngine::expertAnswerFor(QString question, QString userRole) {
  co_await ensureInitialized();
  const QString q = question.trimmed();
  const QString n = normalizeAr(q);
  const QString lower = q.toLower();
  const std::optional<QString> g = detectGradeId(q);
  const QString label = gradeArabicLabel(g);
  const std::optional<int> u = detectUnitNumber(q);

  if (std::optional<QString> solved = trySolveQuestionIntelligently(q, g)) co_return *solved;
  if (u && !containsAny(n, {u"برجراف", u"باراجراف", u"مقال"})) co_return buildUnitExplanationResponse(*u, g);
  if (isStoryOrNovelQuery(n, lower)) co_return buildStoryExpertResponse(q, g);
  if (isParagraphOrWritingQuery(n, lower)) co_return co_await buildDynamicParagraphResponse(q, g);
  if (std::optional<QString> grammar = matchAndExplainGrammarRules(n, lower, label)) co_return *grammar;

  const bool planningAsker = UserRoleService::isTeacher() ||
                             ai_teacher_greetings::chatRoleOf(userRole) == ai_teacher_greetings::ChatRole::teacher ||
                             containsAny(n, {u"تحضير درس", u"خطه درس", u"تمهيد الحصه", u"استراتيجيه تدريس"}) ||
                             containsAny(lower, {u"lesson plan", u"warm up"});
  const bool planningWord = containsAny(n, {u"تحضير", u"خطه", u"تمهيد", u"نشاط", u"استراتيجي"}) ||
                            containsAny(lower, {u"lesson plan", u"warm up"});
  if (planningAsker && planningWord) co_return buildTeacherLessonPlanResponse(g);

  if (std::optional<QString> card = co_await tryTranslateOrExplainVocabulary(q)) co_return *card;
  if (containsAny(n, {u"منهج", u"ملخص", u"مراجعه", u"وحدات", u"قواعد الصف", u"كلمات الصف"}))
    co_return buildFullGradeCurriculumOverview(g);
  co_return std::nullopt;
}

QString SmartLibrarianEngine::buildTeacherLessonPlanResponse(const std::optional<QString> &gradeId) {
  return librarian_text::lines({
      QStringLiteral(u"👨🏫 **خطة تحضير حصة نموذجية للمعلم (Lesson Plan - ") + gradeArabicLabel(gradeId) +
          QStringLiteral("):**"),
      QString(),
      QStringLiteral(u"### 1️⃣ التمهيد وجذب الانتباه (Warm-up & Lead-in - 5 دقائق):"),
      QStringLiteral(
          u"- **Brainstorming:** اعرض صورة أو سؤالاً مفتوحاً يربط موضوع الدرس بحياة الطلاب اليومية قبل ذكر العنوان المباشر."),
      QStringLiteral(
          u"- **Vocabulary Elicitation:** استخرج 4 مفردات أساسية من الطلاب عبر السياق والأمثلة التفاعلية وليس الحفظ المجرد."),
      QString(),
      QStringLiteral(u"### 2️⃣ العرض والتدريس (Presentation - 15 دقيقة):"),
      QStringLiteral(
          u"- **استراتيجية (Inductive Grammar):** اعرض جملتين نموذجيتين من نص القراءة، واطلب من الطلاب اكتشاف الزمن والقاعدة بأنفسهم."),
      QStringLiteral(u"- **أسئلة التحقق من الفهم (CCQs - Concept Checking Questions):**"),
      QStringLiteral(u"  • *Did the action happen in the past or present?*"),
      QStringLiteral(u"  • *Is the action finished or still continuing?*"),
      QString(),
      QStringLiteral(u"### 3️⃣ الممارسة الموجهة والحرة (Controlled & Freer Practice - 15 دقيقة):"),
      QStringLiteral(
          u"- **Think-Pair-Share:** يحل كل طالب سؤالين بمفرده (دقيقتين)، ثم يناقش إجابته مع زميله (دقيقتين)، ثم مشاركة جماعية."),
      QStringLiteral(
          u"- **تطبيق من بنك الأسئلة:** استخدم قسم **\"بنوك الأسئلة التفاعلية\"** أو **\"منشئ الامتحانات الذكي\"** في التطبيق لعرض 5 أسئلة سريعة."),
      QString(),
      QStringLiteral(u"### 4️⃣ التقييم الختامي (Exit Ticket - 5 دقائق):"),
      QStringLiteral(u"- يكتب كل طالب جملة واحدة صحيحة تستخدم القاعدة والمفردات الجديدة قبل نهاية الحصة."),
  });
}

QCoro::Task<std::optional<QString>> SmartLibrarianEngine::tryTranslateOrExplainVocabulary(QString question) {
  const QString &q = question;
  const bool meaningRequest =
      containsAny(normalizeAr(q), {u"معني", u"ترجم", u"كلمه", u"مرادف", u"مضاد", u"عكس", u"نطق", u"تصريف"}) ||
      containsAny(q.toLower(), {u"meaning of", u"translate", u"synonym", u"antonym"});
  const std::optional<QString> term = vocabularyTermOf(q, meaningRequest);
  if (!term) co_return std::nullopt;
  QList<DictionaryEntry> entries = co_await TeacherDictionaryService::search(*term);
  // A search finds entries for the words of a phrase and for near spellings: the card is only
  // for the term asked about, never for the first word of a sentence that asks something else.
  const auto answering = std::find_if(entries.cbegin(), entries.cend(),
                                      [&](const DictionaryEntry &entry) { return entryIsTheTerm(entry, *term); });
  if (answering == entries.cend()) co_return std::nullopt;
  entries.move(answering - entries.cbegin(), 0);
  const DictionaryEntry &e = entries.first();
  QStringList out = {QStringLiteral(u"📖 **القاموس الذكي وأمين المكتبة:**"), QString(),
                     QStringLiteral(u"🔹 **الكلمة / العبارة:** ") + backquoted(e.word)};
  if (!e.phonetic.isEmpty()) out << QStringLiteral(u"🔊 **النطق الصوتي:** ") + backquoted(e.phonetic);
  out << QStringLiteral(u"🏷️ **النوع:** ") + e.type
      << QStringLiteral(u"✅ **المعنى بالعربية:** **") + e.ar + QStringLiteral("**");
  if (!e.unitLabel.isEmpty()) out << QStringLiteral(u"🏫 **الموقع في المنهج:** ") + e.unitLabel;
  if (!e.forms.isEmpty()) out << QStringLiteral(u"🔄 **التصريفات / المشتقات:** ") + backquoted(e.forms);
  if (!e.collocations.isEmpty())
    out << QStringLiteral(u"🔗 **المتلازمات اللغوية (Collocations):** ") +
               backquoted(e.collocations.join(QStringLiteral(" | ")));
  if (!e.synonyms.isEmpty())
    out << QStringLiteral(u"🟢 **المرادفات (Synonyms):** ") + backquoted(e.synonyms.join(QStringLiteral(", ")));
  if (!e.antonyms.isEmpty())
    out << QStringLiteral(u"🔴 **المضادات (Antonyms):** ") + backquoted(e.antonyms.join(QStringLiteral(", ")));
  if (!e.exampleEn.isEmpty()) {
    out << QString() << QStringLiteral(u"📝 **مثال توضيحي في جملة:**") << QStringLiteral(u"• ") + e.exampleEn;
    if (!e.exampleAr.isEmpty()) out << QStringLiteral(u"• ") + e.exampleAr;
  }
  if (entries.size() > 1) {
    out << QString() << QStringLiteral(u"💡 **مفردات أخرى ذات صلة:**");
    for (const DictionaryEntry &other : entries.mid(1, 4))
      out << QStringLiteral(u"• **") + other.word + QStringLiteral("** (") + other.type + QStringLiteral("): ") +
                 other.ar;
  }
  co_return librarian_text::lines(out);
}

QString SmartLibrarianEngine::buildFullGradeCurriculumOverview(const std::optional<QString> &gradeId) {
  const QString grade = ComprehensiveCurriculumBank::normalizeGradeId(gradeId.value_or(QStringLiteral("sec3")));
  const QString label = gradeArabicLabel(grade);
  QStringList out = {QStringLiteral(u"🎓 **خريطة منهج اللغة الإنجليزية الشاملة لـ (") + label + QStringLiteral("):**"),
                     QString()};
  for (const UnitRef &unit : unitsOfGrade(grade))
    out << QStringLiteral(u"### 📌 ") + unit->unitTitleEn + QStringLiteral(" (") + unit->unitTitleAr +
               QStringLiteral(")")
        << QStringLiteral(u"- **القاعدة النحوية:** ") + backquoted(unit->grammarTitle)
        << QStringLiteral(u"- **أهم الكلمات:** ") + backquoted(unit->vocabulary.mid(0, 10).join(QStringLiteral(", ")))
        << QString();
  out << QStringLiteral("---") << QStringLiteral(u"💡 **كيف تستفيد من أمين المكتبة الآن؟**")
      << QStringLiteral(u"• اكتب **\"اشرح الوحدة الأولى\"** (أو أي وحدة من 1 إلى 6) لعرض شرحها الكامل وأسئلتها.")
      << QStringLiteral(u"• الصق **أي سؤال اختياري أو تصحيح** لأقوم بحله وشرح قاعدته فوراً.")
      << QStringLiteral(u"• اكتب **\"برجراف عن ...\"** لكتابة مقال إنجليزي مترجم بالكامل.")
      << QStringLiteral(u"• اكتب **\"ملخص القصة\"** لعرض الشخصيات وأهم أسئلة التفكير النقدي.");
  return librarian_text::lines(out);
}

QCoro::Task<QString> SmartLibrarianEngine::buildContextualSmartFallback(QString question,
                                                                        std::optional<QString> gradeId) {
  const QString grade = ComprehensiveCurriculumBank::normalizeGradeId(gradeId.value_or(QStringLiteral("sec3")));
  const QString label = gradeArabicLabel(grade);
  const bool arabic = TeacherDictionaryService::isArabicQuery(question);
  const std::optional<QString> translation = co_await TeacherDictionaryService::translateTextPublic(
      question, arabic ? QStringLiteral("ar") : QStringLiteral("en"),
      arabic ? QStringLiteral("en") : QStringLiteral("ar"));
  QStringList out;
  if (translation && !translation->trimmed().isEmpty() && translation->trimmed() != question.trimmed())
    out << QStringLiteral(u"🌐 **الترجمة والتحليل اللغوي لعبارتك:**")
        << QStringLiteral(u"• **النص الأصلي:** ") + question
        << QStringLiteral(u"• **الترجمة الدقيقة:** **") + *translation + QStringLiteral("**") << QString()
        << QStringLiteral("---") << QString();
  out << QStringLiteral(u"🤖 **أهلاً بك! أنا أمين المكتبة والمعلم الذكي المخصص لـ (") + label + QStringLiteral("):**")
      << QString() << QStringLiteral(u"يمكنني مساعدتك فوراً وبدقة عالية في المهام التالية:")
      << QStringLiteral(
             u"1. **حل أي سؤال إنجليزي:** الصق سؤال (Choose / Rewrite / Correct / القصة) وسأعطيك الإجابة الصحيحة مع شرح القاعدة بالتفصيل.")
      << QStringLiteral(u"2. **شرح وحدات منهجك (") + label + QStringLiteral("):**");
  for (const UnitRef &unit : unitsOfGrade(grade).mid(0, 6))
    out << QStringLiteral(u"   • **Unit ") + QString::number(unit->unitNumber) + QStringLiteral(":** ") +
               unit->unitTitleEn + QStringLiteral(u" — *(") + unit->grammarTitle + QStringLiteral(")*");
  out << QStringLiteral(
             u"3. **شرح جميع قواعد الجرامر والمقارنة بين الأزمنة:** (مثل: المضارع التام، الماضي التام، حالات If، المبني للمجهول، الكلام غير المباشر، ضمائر الوصل، الاستنتاج).")
      << QStringLiteral(u"4. **كتابة البرجرافات والمقالات المترجمة:** فقط اكتب *\"اكتب برجراف عن ...\"* لأي موضوع.")
      << QStringLiteral(u"5. **البحث عن المذكرات والملفات:** اكتب *\"مذكرة ") + label +
             QStringLiteral(u"\"* أو *\"ملف pdf\"* لأعرض لك المذكرات الجاهزة للتحميل المباشر.");
  co_return librarian_text::lines(out);
}
