// Reading a question: normalised Arabic, the grade and unit it names, and whether it asks for
// library files rather than for an explanation.
#include <QStringList>

#include "ai_teacher/librarian_text_blocks.h"
#include "ai_teacher/smart_librarian_engine.h"
#include "ai_teacher/teacher_dictionary.h"
#include "curriculum/curriculum_daily_tips.h"
#include "curriculum/question_bank_hub_service.h"
#include "platform/core/ecma_regex.h"
#include "services/grade_preference_service.h"

using librarian_text::containsAny;

namespace {

bool initializedFlag = false;

}  // namespace

QString SmartLibrarianEngine::normalizeAr(const QString &text) {
  QString out;
  const QString lowered = text.trimmed().toLower();
  out.reserve(lowered.size());
  for (const QChar c : lowered) {
    const char16_t u = c.unicode();
    if ((u >= 0x064B && u <= 0x065F) || u == 0x0670) continue;
    switch (u) {
      case u'أ':
      case u'إ':
      case u'آ':
      case u'ٱ':
        out += u'ا';
        break;
      case u'ة':
        out += u'ه';
        break;
      case u'ى':
        out += u'ي';
        break;
      case u'ؤ':
        out += u'و';
        break;
      case u'ئ':
        out += u'ي';
        break;
      default:
        out += c;
    }
  }
  static const QRegularExpression spaces = text::ecmaRegex(QStringLiteral("\\s+"));
  return out.replace(spaces, QStringLiteral(" "));
}

std::optional<QString> SmartLibrarianEngine::detectGradeId(const QString &question) {
  const QString n = normalizeAr(question);
  const bool primary = containsAny(n, {u"ابتدا", u"primary"});
  const bool prep = containsAny(n, {u"اعداد", u"prep"});
  const bool secondary = containsAny(n, {u"ثانو", u"secondary", u"sec"});
  const QList<bool> ordinals = {
      containsAny(n, {u"اول", u"1", u"first"}),           containsAny(n, {u"ثاني", u"تاني", u"2", u"second"}),
      containsAny(n, {u"ثالث", u"تالت", u"3", u"third"}), containsAny(n, {u"رابع", u"4", u"fourth"}),
      containsAny(n, {u"خامس", u"5", u"fifth"}),          containsAny(n, {u"سادس", u"ساتت", u"6", u"sixth"}),
  };
  auto firstOrdinal = [&ordinals](int count) -> int {
    for (int i = 0; i < count; ++i)
      if (ordinals.at(i)) return i + 1;
    return 0;
  };
  if (primary)
    if (const int k = firstOrdinal(6)) return QStringLiteral("p%1").arg(k);
  if (prep)
    if (const int k = firstOrdinal(3)) return QStringLiteral("prep%1").arg(k);
  if (secondary)
    if (const int k = firstOrdinal(3)) return QStringLiteral("sec%1").arg(k);
  static const QList<QPair<QStringView, QStringView>> phrases = {
      {u"رابعه", u"p4"}, {u"خامسه", u"p5"}, {u"سادسه", u"p6"}, {u"ساته", u"p6"}, {u"الشهاده الاعداديه", u"prep3"}};
  for (const auto &[phrase, id] : phrases)
    if (n.contains(phrase)) return id.toString();
  if (const std::optional<GradeOption> preferred = GradePreferenceService::currentGradeNotifier().value())
    return preferred->gradeId;
  return std::nullopt;
}

std::optional<int> SmartLibrarianEngine::detectUnitNumber(const QString &question) {
  const QString n = normalizeAr(question);
  static const QRegularExpression digits =
      text::ecmaRegex(QStringLiteral(u"(?:unit|وحده|الوحده)\\s*(\\d{1,2})"), QStringLiteral("i"));
  if (const QRegularExpressionMatch match = digits.match(n); match.hasMatch()) return match.captured(1).toInt();
  static const QList<QPair<int, librarian_text::Words>> phrases = {
      {1, {u"الوحده الاولي", u"وحده اولي", u"unit one"}},
      {12, {u"الوحده الثانيه عشر"}},
      {2, {u"الوحده الثانيه", u"الوحده التانيه", u"unit two"}},
      {3, {u"الوحده الثالثه", u"الوحده التالته", u"unit three"}},
      {4, {u"الوحده الرابعه", u"unit four"}},
      {5, {u"الوحده الخامسه", u"unit five"}},
      {6, {u"الوحده السادسه", u"unit six"}},
      {7, {u"الوحده السابعه", u"unit seven"}},
      {8, {u"الوحده الثامنه", u"unit eight"}},
      {9, {u"الوحده التاسعه", u"unit nine"}},
      {10, {u"الوحده العاشره", u"unit ten"}},
      {11, {u"الوحده الحاديه عشر", u"unit eleven"}},
      {12, {u"unit twelve"}},
  };
  for (const auto &[number, words] : phrases)
    if (containsAny(n, words)) return number;
  return std::nullopt;
}

QString SmartLibrarianEngine::gradeArabicLabel(const std::optional<QString> &gradeId) {
  if (!gradeId) return QStringLiteral(u"جميع المراحل الدراسية");
  return getCurriculumGradeTitle(*gradeId, false);
}

bool SmartLibrarianEngine::isExplicitFileSearch(const QString &question) {
  const QString n = normalizeAr(question);
  static const librarian_text::Words fileMarkers = {u"pdf", u"تحميل", u"تنزيل", u"مذكره", u"ملزمه"};
  static const librarian_text::Words explanationPhrases = {u"اشرح",         u"شرح قاعده",    u"شرح زمن",
                                                           u"فهمني",        u"ما الفرق",     u"ايه الفرق",
                                                           u"قارن بين",     u"حل السؤال",    u"حل هذا",
                                                           u"اختر الاجابه", u"اكمل الجمله",  u"صحح الخطا",
                                                           u"اعرب",         u"معني كلمه",    u"ما معني",
                                                           u"ترجم",         u"ترجمه",        u"اكتب برجراف",
                                                           u"برجراف عن",    u"باراجراف",     u"مقال عن",
                                                           u"ايميل عن",     u"قوانين",       u"قاعده",
                                                           u"زمن",          u"مضارع",        u"ماضي",
                                                           u"مستقبل",       u"مبني للمجهول", u"حالات اف",
                                                           u"حاله اف",      u"غير مباشر",    u"ضمائر الوصل",
                                                           u"سؤال مزيل",    u"فصل القصه",    u"من هو",
                                                           u"لماذا",        u"كيف",          u"متي نستخدم",
                                                           u"امثله علي",    u"choose",       u"rewrite",
                                                           u"correct",      u"complete",     u"explain",
                                                           u"paragraph",    u"essay",        u"translate",
                                                           u"meaning of",   u"what is",      u"difference between",
                                                           u"present ",     u"past ",        u"future ",
                                                           u"passive",      u"conditional",  u"reported speech"};
  static const librarian_text::Words fileWords = {
      u"مذكره", u"مذكرات", u"ملزمه", u"ملازم",    u"شيت",   u"شيتات", u"كتاب",       u"كتب",
      u"ملف",   u"ملفات",  u"pdf",   u"بي دي اف", u"تحميل", u"تنزيل", u"رابط تحميل", u"ابحث في المكتبه عن"};
  const bool hasMarker = containsAny(n, fileMarkers);
  for (const QStringView phrase : explanationPhrases)
    if (n.contains(phrase) && !hasMarker) return false;
  return containsAny(n, fileWords);
}

QCoro::Task<> SmartLibrarianEngine::ensureInitialized() {
  if (initializedFlag) co_return;
  initializedFlag = true;
  co_await TeacherDictionaryService::init();
  co_await QuestionBankHubService::ensureExamBankMerged();
}

void SmartLibrarianEngine::resetForTesting() { initializedFlag = false; }
