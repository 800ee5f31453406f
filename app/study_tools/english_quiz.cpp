#include "study_tools/english_quiz.h"

#include <QSet>
#include <cmath>

#include "curriculum/curriculum_content_file.h"
#include "platform/core/json.h"
#include "platform/core/random.h"

namespace english_quiz {

QString kindergartenStage() { return QStringLiteral(u"رياض الأطفال"); }
QString primaryStage() { return QStringLiteral(u"المرحلة الابتدائية"); }
QString preparatoryStage() { return QStringLiteral(u"المرحلة الإعدادية"); }
QString secondaryStage() { return QStringLiteral(u"المرحلة الثانوية"); }
QStringList stages() { return {kindergartenStage(), primaryStage(), preparatoryStage(), secondaryStage()}; }
QString grammarSkill() { return QStringLiteral(u"قواعد Grammar"); }
QString vocabularySkill() { return QStringLiteral(u"مفردات Vocabulary"); }
QString skillsSkill() { return QStringLiteral(u"صوتيات ومهارات Skills"); }

namespace {
QString quizStageOfCode(const QString &code) {
  if (code == QLatin1String("kg")) return kindergartenStage();
  if (code == QLatin1String("primary")) return primaryStage();
  if (code == QLatin1String("preparatory")) return preparatoryStage();
  return secondaryStage();
}

QString quizSkillOfCode(const QString &code) {
  if (code == QLatin1String("V")) return vocabularySkill();
  if (code == QLatin1String("S")) return skillsSkill();
  return grammarSkill();
}

QList<QuizQuestion> readQuizPool() {
  const std::optional<Json> parsed = curriculum_content::readJsonFile(
      QStringLiteral(":/study_tools/content/english_quiz_pool.json"), QStringLiteral("EnglishQuiz"));
  if (!parsed || !parsed->is_array()) return {};
  QList<QuizQuestion> pool;
  for (const Json &row : *parsed) {
    pool.push_back({quizStageOfCode(json::string(row, "stage")), quizSkillOfCode(json::string(row, "skill")),
                    json::string(row, "q"), json::stringList(row, "options"), json::integer(row, "correct"),
                    json::string(row, "explanation_ar")});
  }
  return pool;
}

bool quizFocusIsVocabulary(const QString &focus) {
  const QString f = focus.toLower();
  for (const char *word : {"vocab", "idiom", "synonym", "collocation"})
    if (f.contains(QLatin1String(word))) return true;
  return false;
}
}  // namespace

const QList<QuizQuestion> &builtInPool() {
  static const QList<QuizQuestion> pool = readQuizPool();
  return pool;
}

QString stageForGradeId(const QString &gradeId) {
  const QString id = gradeId.trimmed().toLower();
  if (id == QLatin1String("kg")) return kindergartenStage();
  if (id.size() == 2 && id[0] == QLatin1Char('p') && id[1] >= QLatin1Char('1') && id[1] <= QLatin1Char('6'))
    return primaryStage();
  if (id.size() == 2 && id[0] == QLatin1Char('m') && id[1] >= QLatin1Char('1') && id[1] <= QLatin1Char('3'))
    return preparatoryStage();
  return secondaryStage();
}

QString defaultGradeForStage(const QString &stage) {
  if (stage == primaryStage()) return QStringLiteral("p6");
  if (stage == preparatoryStage()) return QStringLiteral("prep3");
  if (stage == secondaryStage()) return QStringLiteral("sec3");
  return QStringLiteral("kg");
}

QList<QuizQuestion> buildFullPool(const QString &stage, const UnitList &units) {
  QList<QuizQuestion> pool;
  QSet<QString> seen;
  if (stage != kindergartenStage()) {
    for (const UnitRef &unit : units) {
      const int n = static_cast<int>(unit->mcqs.size());
      for (int i = 0; i < n; ++i) {
        const Json &item = unit->mcqs.at(i);
        const QString q = json::string(item, "q").trimmed();
        if (q.isEmpty() || seen.contains(q.toLower())) continue;
        QStringList options;
        if (item.contains("options") && item["options"].is_array())
          for (const Json &o : item["options"]) options.push_back(json::asText(o));
        if (options.size() < 4) continue;
        int c = 0;
        if (item.contains("correct") && item["correct"].is_number_integer())
          c = std::clamp(item["correct"].get<int>(), 0, 3);
        const QString right = options.at(c);
        // The options turn with the unit and the position so the key is not always the same letter.
        QStringList placed(4);
        for (int j = 0; j < 4; ++j) placed[(unit->unitNumber + i + j) % 4] = options.at(j);
        QuizQuestion question;
        question.stage = stage;
        question.q = q;
        question.options = placed;
        question.correctIndex = static_cast<int>(placed.indexOf(right));
        question.skill =
            quizFocusIsVocabulary(json::string(item, "focus")) || i < n / 2 ? vocabularySkill() : grammarSkill();
        // An empty explanation would leave the answer unexplained: it takes the general one too.
        question.explanationAr = json::string(item, "explanation_ar").trimmed();
        if (question.explanationAr.isEmpty())
          question.explanationAr = QStringLiteral(u"الإجابة الصحيحة هي (") + right + QStringLiteral(u") طبقاً لمنهج ") +
                                   unit->gradeNameAr + QStringLiteral(" (") + unit->unitTitleEn + QStringLiteral(").");
        pool.push_back(question);
        seen.insert(q.toLower());
      }
    }
  }
  for (const QuizQuestion &row : builtInPool()) {
    if (row.stage != stage || seen.contains(row.q.toLower())) continue;
    pool.push_back(row);
    seen.insert(row.q.toLower());
  }
  return pool;
}

QList<QuizQuestion> selectQuestions(QList<QuizQuestion> pool, const QString &skill, int count,
                                    std::optional<quint64> shuffleSeed) {
  if (skill != kAllSkills) {
    QList<QuizQuestion> kept;
    for (const QuizQuestion &q : pool)
      if (q.skill == skill) kept.push_back(q);
    if (!kept.isEmpty()) pool = kept;
  }
  if (shuffleSeed) SeededRandom(*shuffleSeed).shuffle(pool);
  if (count >= 0 && count < pool.size()) pool = pool.mid(0, count);
  return pool;
}

int percent(int score, int total) { return total < 1 ? 0 : static_cast<int>(std::lround(score * 100.0 / total)); }

QString resultMessage(int score, int total) {
  if (score == total) return QStringLiteral(u"ممتاز يا بطل! علامة كاملة");
  if (score >= 0.75 * total) return QStringLiteral(u"أداء متميز جداً! اقتربت من العلامة الكاملة");
  if (score >= total / 2.0) return QStringLiteral(u"أداء جيد! راجع الأخطاء بالأسفل لتثبيت القواعد");
  return QStringLiteral(u"محاولة جيدة! راجع الشرح التفصيلي أو اسأل أمين المكتبة");
}

QString resultTitle(const QString &stage, const QString &skill) {
  return stage + QStringLiteral(" (") + skill + QStringLiteral(")");
}

}  // namespace english_quiz
