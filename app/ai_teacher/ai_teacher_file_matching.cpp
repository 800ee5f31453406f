// Which library files a question asks for: the grade and term it names, then a weighted score
// of every catalogue file over its grade, term, kind, title, author, labels and summary.
#include <QRegularExpression>

#include "ai_teacher/ai_teacher_service.h"
#include "ai_teacher/librarian_text_blocks.h"
#include "library/smart_classifier.h"
#include "platform/core/ecma_regex.h"
#include "services/grade_preference_service.h"

using librarian_text::Words;

namespace {

bool containsNormalized(const QString &normalized, const Words &words) {
  for (const QStringView word : words)
    if (normalized.contains(SmartClassifier::normalize(word.toString()))) return true;
  return false;
}

std::optional<GradeDef> libraryGrade(const QString &id) {
  for (const GradeDef &grade : libraryGrades())
    if (grade.gradeId == id) return grade;
  return std::nullopt;
}

bool termFitsEveryTerm(const QString &term) {
  return term.isEmpty() || term == QStringLiteral(u"الكل") || term == QStringLiteral(u"عام");
}

struct KindBonus {
  Words words;
  QStringView kind;
  int points;
};

}  // namespace

std::optional<QString> AiTeacherService::detectTerm(const QString &text) {
  const QString n = SmartClassifier::normalize(text);
  if (containsNormalized(n, {u"ترم اول", u"ترم 1", u"فصل اول", u"term 1", u"الترم الاول"}))
    return QStringLiteral(u"الترم الأول");
  if (containsNormalized(n, {u"ترم تاني", u"ترم ثاني", u"ترم 2", u"فصل ثاني", u"الترم الثاني"}))
    return QStringLiteral(u"الترم الثاني");
  return std::nullopt;
}

std::optional<GradeDef> AiTeacherService::detectGrade(const QString &text) {
  static const QRegularExpression negated =
      text::ecmaRegex(QStringLiteral(u"(?:وليس|مش|غير|بدون|لا اريد|مش عايز|ولا)\\s+(?:ال)?(?:ابتدائي|اعدادي|ثانوي)"));
  static const QRegularExpression spaces = text::ecmaRegex(QStringLiteral("\\s+"));
  QString prepared = SmartClassifier::normalize(text);
  prepared.replace(negated, QStringLiteral(" "));
  prepared = prepared.replace(spaces, QStringLiteral(" ")).trimmed();
  static const QList<QPair<QStringView, Words>> aliases = {
      {u"kg1", {u"kg1", u"kg 1", u"كي جي 1", u"كيجي 1", u"روضة اولي", u"روضه اولي", u"تمهيدي"}},
      {u"kg2", {u"kg2", u"kg 2", u"كي جي 2", u"كيجي 2", u"روضة ثانية", u"روضه ثانيه"}},
      {u"p1",
       {u"اولي ابتدائي", u"اولى ابتدائي", u"الصف الاول الابتدائي", u"صف اول ابتدائي", u"1 ابتدائي", u"1ب", u"1 ب",
        u"primary 1", u"grade 1", u"connect 1"}},
      {u"p2",
       {u"تانية ابتدائي", u"ثانية ابتدائي", u"الصف الثاني الابتدائي", u"صف ثاني ابتدائي", u"2 ابتدائي", u"2ب", u"2 ب",
        u"primary 2", u"grade 2", u"connect 2"}},
      {u"p3",
       {u"تالتة ابتدائي", u"ثالثة ابتدائي", u"الصف الثالث الابتدائي", u"صف ثالث ابتدائي", u"3 ابتدائي", u"3ب", u"3 ب",
        u"primary 3", u"grade 3", u"connect 3"}},
      {u"p4",
       {u"رابعة ابتدائي", u"الصف الرابع الابتدائي", u"صف رابع ابتدائي", u"4 ابتدائي", u"4ب", u"4 ب", u"primary 4",
        u"grade 4", u"connect 4"}},
      {u"p5",
       {u"خامسة ابتدائي", u"الصف الخامس الابتدائي", u"صف خامس ابتدائي", u"5 ابتدائي", u"5ب", u"5 ب", u"primary 5",
        u"grade 5", u"connect 5"}},
      {u"p6",
       {u"سادسة ابتدائي", u"ستة ابتدائي", u"الصف السادس الابتدائي", u"6 ابتدائي", u"6ب", u"6 ب", u"primary 6",
        u"grade 6", u"english 6", u"english6", u"connect 6"}},
      {u"m1",
       {u"اولي اعدادي", u"اولى اعدادى", u"الصف الاول الاعدادي", u"prep 1", u"english 7", u"english7", u"new hello 1",
        u"صف اول اعدادي", u"1 اعدادي", u"1ع", u"1 ع"}},
      {u"m2",
       {u"تانية اعدادي", u"ثانية اعدادي", u"الصف الثاني الاعدادي", u"prep 2", u"english 8", u"english8", u"new hello 2",
        u"صف ثاني اعدادي", u"2 اعدادي", u"2ع", u"2 ع"}},
      {u"m3",
       {u"تالتة اعدادي", u"ثالثة اعدادي", u"الصف الثالث الاعدادي", u"الشهادة الاعدادية", u"prep 3", u"english 9",
        u"english9", u"new hello 3", u"3 اعدادي", u"3ع", u"3 ع"}},
      {u"s1",
       {u"اولي ثانوي", u"الصف الاول الثانوي", u"sec 1", u"secondary 1", u"صف اول ثانوي", u"1 ثانوي", u"1ث", u"1 ث"}},
      {u"s2",
       {u"تانية ثانوي", u"ثانية ثانوي", u"الصف الثاني الثانوي", u"sec 2", u"secondary 2", u"صف ثاني ثانوي", u"2 ثانوي",
        u"2ث", u"2 ث", u"بكالوريا"}},
      {u"s3",
       {u"تالتة ثانوي", u"ثالثة ثانوي", u"الصف الثالث الثانوي", u"ثانوية عامة", u"sec 3", u"secondary 3", u"3 ثانوي",
        u"3ث", u"3 ث"}},
      {u"general", {u"تاسيس", u"تأسيس", u"فونكس", u"صوتيات", u"مهارات عامة", u"phonics"}},
  };
  for (const auto &[id, words] : aliases)
    for (const QStringView alias : words)
      if (prepared.contains(SmartClassifier::normalize(alias.toString()))) return libraryGrade(id.toString());
  return SmartClassifier::grade(prepared);
}

PostList AiTeacherService::findMatchingPosts(const QString &question, const PostList &catalogue) {
  const QString q = SmartClassifier::normalize(question);
  if (catalogue.isEmpty() || !userExplicitlyRequestedFiles(question) || isExamGenerationRequest(question) ||
      q.isEmpty())
    return {};
  std::optional<QString> gradeId;
  if (const std::optional<GradeDef> grade = detectGrade(question)) gradeId = grade->gradeId;
  std::optional<QString> stage;
  if (!gradeId) {
    if (q.contains(u"ابتدائي"))
      stage = QStringLiteral(u"المرحلة الابتدائية");
    else if (q.contains(u"اعدادي"))
      stage = QStringLiteral(u"المرحلة الإعدادية");
    else if (q.contains(u"ثانوي"))
      stage = QStringLiteral(u"المرحلة الثانوية");
    else if (q.contains(u"كي جي") || q.contains(SmartClassifier::normalize(QStringLiteral(u"روضة"))))
      stage = QStringLiteral(u"رياض الأطفال");
    else if (const std::optional<GradeOption> preferred = GradePreferenceService::currentGradeNotifier().value())
      gradeId = preferred->gradeId;
  }
  const std::optional<QString> term = detectTerm(question);

  static const QRegularExpression nonWord = text::ecmaRegex(QStringLiteral("[^\\u0600-\\u06FFa-zA-Z0-9\\s]"));
  static const QRegularExpression spaces = text::ecmaRegex(QStringLiteral("\\s+"));
  static const QSet<QString> stopWords = {u"في"_qs,   u"من"_qs,   u"علي"_qs,  u"عن"_qs,    u"مع"_qs,   u"و"_qs,
                                          u"او"_qs,   u"اللي"_qs, u"لو"_qs,   u"سمحت"_qs,  u"فضلك"_qs, u"ممكن"_qs,
                                          u"اريد"_qs, u"عاوز"_qs, u"عايز"_qs, u"محتاج"_qs, u"هات"_qs,  u"ابحث"_qs,
                                          u"لي"_qs,   u"لك"_qs,   u"هو"_qs,   u"هي"_qs,    u"هل"_qs,   u"عشان"_qs,
                                          u"بتاع"_qs, u"كل"_qs,   u"وليس"_qs, u"مش"_qs,    u"غير"_qs};
  QStringList tokens;
  for (const QString &token : QString(q).replace(nonWord, QStringLiteral(" ")).split(spaces, Qt::SkipEmptyParts))
    if (token.size() >= 2 && !stopWords.contains(token)) tokens << token;

  static const QList<KindBonus> kindBonuses = {
      {{u"مراجع"}, u"مراجعات", 65},
      {{u"امتحان", u"اختبار", u"تقييم"}, u"امتحانات", 65},
      {{u"قواعد", u"جرامر", u"grammar"}, u"قواعد", 65},
      {{u"كلمات", u"مفردات", u"vocab"}, u"كلمات", 65},
      {{u"براجراف", u"paragraph", u"تعبير"}, u"براجراف", 65},
      {{u"شرح"}, u"شرح", 50},
      {{u"كتاب", u"معاصر", u"جيم", u"step ahead", u"bit by bit", u"عمالقه"}, u"كتب خارجية", 65},
      {{u"مذكر", u"ملزم", u"بوكليت"}, u"مذكرات", 35},
  };

  QList<QPair<int, Post>> scored;
  for (const Post &post : catalogue) {
    int score = 0;
    if (gradeId) {
      if (!post.grade || post.grade->gradeId != *gradeId) continue;
      score = 55;
    } else if (stage) {
      if (!post.grade || post.grade->stage != *stage) continue;
      score = 45;
    }
    if (term && !termFitsEveryTerm(post.term) && post.term != *term) continue;
    const QString title = SmartClassifier::normalize(post.title);
    const QString author = SmartClassifier::normalize(post.author);
    const QString kind = SmartClassifier::normalize(post.kind);
    const QString summary = SmartClassifier::normalize(post.summary);
    if (title.contains(q)) score += 80;
    if (term && post.term == *term) score += 40;
    for (const KindBonus &bonus : kindBonuses)
      if (containsNormalized(q, bonus.words) && SmartClassifier::matchesKind(post, bonus.kind.toString()))
        score += bonus.points;
    if (!author.isEmpty()) {
      if (q.contains(author))
        score += 60;
      else
        for (const QString &token : tokens)
          if (token.size() >= 3 && author.contains(token)) score += 35;
    }
    for (const QString &token : tokens) {
      if (title.contains(token)) score += 15;
      for (const QString &label : post.labels)
        if (SmartClassifier::normalize(label).contains(token)) {
          score += 20;
          break;
        }
      if (kind.contains(token)) score += 10;
      if (summary.contains(token)) score += 6;
    }
    if (score >= 11) scored.append({score, post});
  }
  std::stable_sort(scored.begin(), scored.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
  PostList result;
  for (const auto &entry : scored.mid(0, 4)) result << entry.second;
  return result;
}
