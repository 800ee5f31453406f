// The clue rules: a pasted exercise that no bank question matches is read for the signal words
// of a tense or a structure, and answered with that rule's steps.
#include "ai_teacher/librarian_text_blocks.h"
#include "ai_teacher/smart_librarian_engine.h"
#include "platform/core/ecma_regex.h"

namespace {

struct ClueRule {
  QString pattern;
  QString rule;
  QStringList advice;
};

QList<ClueRule> clueRules() {
  return {
      {QStringLiteral("\\b(since|for|already|just|yet|ever|never|lately|recently|so far)\\b"),
       QStringLiteral(u"المضارع التام (Present Perfect: have/has + P.P)"),
       {QStringLiteral(u"وجود الكلمة الدالة يشير إلى زمن المضارع التام (`have / has + التصريف الثالث`)."),
        QStringLiteral(
            u"• تذكر: `since` يأتي بعدها بداية المدة (أو جملة ماضي بسيط)، بينما `for` يأتي بعدها المدة كاملة."),
        QStringLiteral(
            u"• `yet` تأتي في نهاية الجملة المنفية والسؤال، و`already/just` بين `have/has` والتصريف الثالث.")}},
      {QStringLiteral("\\b(yesterday|last\\s+\\w+|ago|in\\s+19\\d\\d|in\\s+20[01]\\d|once\\s+upon)\\b"),
       QStringLiteral(u"الماضي البسيط (Past Simple: التصريف الثاني للفعل)"),
       {QStringLiteral(u"الجملة تحتوي على علامة صريحة للماضي البسيط (`yesterday / last / ago / سنة ماضية`)."),
        QStringLiteral(u"• في الإثبات: نختار التصريف الثاني للفعل (`V2` مثل `went / played`)."),
        QStringLiteral(u"• في النفي: `didn't + المصدر بدون إضافات`."),
        QStringLiteral(u"• في السؤال: `Did + فاعل + المصدر`."),
        QStringLiteral(u"• في المبني للمجهول: `was / were + P.P`.")}},
      {QStringLiteral("\\b(while|as|just\\s+as)\\b"),
       QStringLiteral(u"الماضي المستمر مع قاطع (Past Continuous & Past Simple)"),
       {QStringLiteral(u"قاعدة `While / As / Just as`:"),
        QStringLiteral(
            u"• يأتي بعدها مباشرة **ماضي مستمر** (`was / were + V-ing`) والحدث الآخر القاطع يكون **ماضي بسيط** (`V2`)."),
        QStringLiteral(
            u"• انتبه لتريكة الامتحان: إذا لم يأتِ بعد `While` فاعل، نختار **`V-ing`** مباشرة! (مثال: `While playing football, I fell down`).")}},
      {QStringLiteral(
           "\\b(by\\s+the\\s+time|before|after|as\\s+soon\\s+as|till|until|no\\s+sooner|hardly|scarcely)\\b"),
       QStringLiteral(u"الماضي التام (Past Perfect: had + P.P)"),
       {QStringLiteral(u"روابط ترتيب الأحداث في الماضي:"),
        QStringLiteral(
            u"• بعد **`After / As soon as`** يأتي الحدث الأول (**ماضي تام** `had + P.P`) ثم الحدث الثاني (**ماضي بسيط**)."),
        QStringLiteral(
            u"• بعد **`Before / By the time`** يأتي الحدث الثاني (**ماضي بسيط**) ثم الحدث الأول (**ماضي تام** `had + P.P`)."),
        QStringLiteral(u"• مع **`till / until`** يسبقها ماضي بسيط منفي (`didn't + مصدر`) وبعدها `had + P.P`."),
        QStringLiteral(
            u"• مع **`No sooner ... than`** و**`Hardly/Scarcely ... when`**: إذا بدأت الجملة بها نقدم `had` على الفاعل (`No sooner had he arrived than...`).")}},
      {QStringLiteral("\\b(if|unless|provided\\s+that|as\\s+long\\s+as|in\\s+case)\\b"),
       QStringLiteral(u"الجمل الشرطية (If Conditionals)"),
       {QStringLiteral(u"حدد حالة `If` من زمن الجملة الموجودة:"),
        QStringLiteral(u"1. **الحالة الأولى (First):** `If + مضارع بسيط` ⬅️ `will / can / may + المصدر`."),
        QStringLiteral(
            u"2. **الحالة الثانية (Second):** `If + ماضي بسيط` ⬅️ `would / could + المصدر` (تخيل أو نصيحة `If I were you`)."),
        QStringLiteral(
            u"3. **الحالة الثالثة (Third):** `If + ماضي تام (had + P.P)` ⬅️ `would have + P.P` (ندم أو استحالة في الماضي)."),
        QStringLiteral(u"• تذكر: `Unless` تساوي `If ... not` ويأتي بعدها جملة مثبتة.")}},
      {QStringLiteral(
           "\\b(look\\s+forward\\s+to|be\\s+used\\s+to|get\\s+used\\s+to|accustomed\\s+to|object\\s+to|contribute\\s+to|lead\\s+to|devote\\s+to)\\b"),
       QStringLiteral(u"تعبيرات تنتهي بـ to ويليها (V-ing / Noun)"),
       {QStringLiteral(u"⚠️ **تريكة امتحانات مهمة جداً:**"),
        QStringLiteral(
            u"هذه التعبيرات (`look forward to`, `am/is/are used to`, `contribute to`, `lead to`, `object to`) حرف `to` فيها هو حرف جر وليس مصدرياً، لذلك **يجب أن يأتي بعدها `V-ing` أو اسم** وليس المصدر!")}},
      {QStringLiteral("\\b(used\\s+to)\\b"),
       QStringLiteral(u"الاعتياد في الماضي (used to)"),
       {QStringLiteral(u"• إذا جاء `فاعل + used to` مباشرة بدون فعل قبلها: نختار **المصدر** (`infinitive`)."),
        QStringLiteral(u"• في النفي: `didn't use to + المصدر`."),
        QStringLiteral(
            u"• أما إذا سبقها `am / is / are / was / were / get / become` قبل `used to`: نختار **`V-ing` أو اسم**!")}},
      {QStringLiteral("\\b(suggest|recommend|insist|deny|admit|avoid|enjoy|mind|finish|practice|consider|imagine)\\b"),
       QStringLiteral(u"الأفعال المتبوعة بـ (V-ing) أو (that + فاعل + مصدر)"),
       {QStringLiteral(
            u"• هذه الأفعال (`suggest / recommend / avoid / enjoy / deny / finish / mind`) يأتي بعدها مباشرة **`V-ing`**."),
        QStringLiteral(
            u"• تريكة الثانوية مع `suggest / recommend / insist`: إذا جاء بعدها `that + فاعل`، نستخدم **المصدر بدون إضافات** أو `should + المصدر` حتى مع `he/she/it`! (مثال: `He suggested that she study hard`).")}},
      {QStringLiteral("\\b(by\\s+next|by\\s+20\\d\\d|by\\s+tomorrow|in\\s+two\\s+years\\x27?\\s+time)\\b"),
       QStringLiteral(u"المستقبل التام (Future Perfect: will have + P.P)"),
       {QStringLiteral(
           u"وجود `By + فترة مستقبلية` يدل على حدث سيكتمل قبل وقت محدد في المستقبل، لذا نختار **المستقبل التام (`will have + التصريف الثالث`)**.")}},
      {QStringLiteral("\\b(now|at\\s+the\\s+moment|at\\s+present|look!|listen!|watch\\s+out!)\\b"),
       QStringLiteral(u"المضارع المستمر (Present Continuous: am/is/are + V-ing)"),
       {QStringLiteral(
           u"الكلمات الدالة تشير إلى حدث يقع الآن وقت الكلام، فنختار **`am / is / are + V-ing`** (إلا مع أفعال الشعور والإدراك والامتلاك مثل `know, believe, love, own, seem` فنستخدم المضارع البسيط).")}},
  };
}

}  // namespace

std::optional<QString> SmartLibrarianEngine::analyzeUnseenEnglishQuestion(const QString &text) {
  const QString lower = text.toLower();
  for (const ClueRule &rule : clueRules()) {
    if (!text::ecmaRegex(rule.pattern, QStringLiteral("i")).match(lower).hasMatch()) continue;
    QStringList out = {QStringLiteral(u"🧠 **تحليل وحل السؤال بواسطة محرك القواعد الذكي:**"),
                       QString(),
                       QStringLiteral(u"📝 **السؤال المُدخل:**"),
                       text,
                       QString(),
                       QStringLiteral(u"📌 **القاعدة المكتشفة في الجملة:**"),
                       QStringLiteral("**") + rule.rule + QStringLiteral("**"),
                       QString(),
                       QStringLiteral(u"💡 **خطوات الوصول للإجابة الصحيحة:**")};
    out << rule.advice << QString() << QStringLiteral(u"✨ **نصيحة أمين المكتبة:**")
        << QStringLiteral(
               u"تأكد أولاً ما إذا كانت الجملة **معلومة (Active)** تبدأ بالفاعل الحقيقي أم **مجهولة (Passive)** تبدأ بالمفعول به (وفي هذه الحالة نستخدم `be + P.P` في نفس الزمن).");
    return librarian_text::lines(out);
  }
  return std::nullopt;
}

std::optional<QString> SmartLibrarianEngine::trySolveQuestionIntelligently(const QString &text,
                                                                           const std::optional<QString> &gradeId) {
  // A question about what a word means is no pasted exercise: its asking words ("what", "mean")
  // would otherwise match any bank sentence that happens to hold them.
  static const QRegularExpression wordMeaning = text::ecmaRegex(
      QStringLiteral(u"\\bwhat\\s+(does|do|is)\\b.*\\bmean(ing)?\\b|\\bmeaning\\s+of\\b|معن[يى]\\s+كلم"),
      QStringLiteral("i"));
  // Nor is a writing request ("write a paragraph about my school"): its topic words would match
  // an unrelated bank sentence before the writing branch is reached.
  const bool writingRequest = isParagraphOrWritingQuery(normalizeAr(text), text.toLower());
  if (!wordMeaning.match(text).hasMatch() && !writingRequest)
    if (std::optional<QString> solved = findBestMatchingQuestionInBanks(text, gradeId)) return solved;
  static const QRegularExpression emptyBrackets = text::ecmaRegex(QStringLiteral("\\(\\s*\\)"));
  static const QRegularExpression optionMarks =
      text::ecmaRegex(QStringLiteral("\\([a-d1-4]\\)|\\[.*\\/.*\\]"), QStringLiteral("i"));
  const QString n = normalizeAr(text);
  const QString lower = text.toLower();
  const bool exercise = text.contains(QStringLiteral("...")) || text.contains(QStringLiteral("___")) ||
                        text.contains(QStringLiteral("---")) || emptyBrackets.match(text).hasMatch() ||
                        optionMarks.match(text).hasMatch() || n.startsWith(u"حل ") || n.startsWith(u"اختر ") ||
                        n.startsWith(u"صحح ") || lower.startsWith(u"choose") || lower.startsWith(u"correct") ||
                        lower.startsWith(u"rewrite");
  return exercise ? analyzeUnseenEnglishQuestion(text) : std::nullopt;
}
