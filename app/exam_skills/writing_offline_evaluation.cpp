#include "exam_skills/writing_offline_evaluation.h"

#include <QRegularExpression>

#include "platform/core/arabic_count.h"
#include "platform/core/ecma_regex.h"

namespace writing_coach {
int wordTarget(const QString &stageKey) {
  if (stageKey == QLatin1String("primary")) return 50;
  if (stageKey == QLatin1String("prep")) return 110;
  return 170;
}

int wordCount(const QString &text) {
  static const QRegularExpression spaces = text::ecmaRegex(QStringLiteral("\\s+"));
  const QString t = text.trimmed();
  if (t.isEmpty()) return 0;
  return static_cast<int>(t.split(spaces, Qt::SkipEmptyParts).size());
}

const QStringList &linkingPhrases() {
  static const QStringList phrases{
      QStringLiteral("moreover"),     QStringLiteral("furthermore"),   QStringLiteral("in addition"),
      QStringLiteral("however"),      QStringLiteral("although"),      QStringLiteral("therefore"),
      QStringLiteral("consequently"), QStringLiteral("firstly"),       QStringLiteral("secondly"),
      QStringLiteral("finally"),      QStringLiteral("in conclusion"), QStringLiteral("to sum up"),
      QStringLiteral("for example"),  QStringLiteral("because")};
  return phrases;
}

QString insertChip(const QString &draft, const QString &chip) {
  const QString d = draft.trimmed();
  return d.isEmpty() ? chip + QLatin1Char(' ') : d + QLatin1Char(' ') + chip + QLatin1Char(' ');
}

QStringList topics(const QString &stageKey) {
  if (stageKey == QLatin1String("primary"))
    return {QStringLiteral("A Visit to a Historical Place in Egypt"), QStringLiteral("How to Protect Our Environment"),
            QStringLiteral("My Favorite Healthy Food")};
  if (stageKey == QLatin1String("prep"))
    return {QStringLiteral("The Role of Youth in Developing Community"),
            QStringLiteral("Pros and Cons of Modern Technology"), QStringLiteral("Ecotourism in Egypt")};
  return {QStringLiteral("Artificial Intelligence and the Future of Jobs"),
          QStringLiteral("Achieving Sustainable Development in Egypt"),
          QStringLiteral("Lifelong Learning and Digital Skills")};
}

QStringList openers(const QString &stageKey) {
  if (stageKey == QLatin1String("primary"))
    return {QStringLiteral("Today, I want to write about an important topic."),
            QStringLiteral("Last week, I had a wonderful experience when...")};
  if (stageKey == QLatin1String("prep"))
    return {QStringLiteral("There is no doubt that ... plays a vital role in our daily life."),
            QStringLiteral("In fact, we all agree that ... has a great effect on society.")};
  return {QStringLiteral("It is universally acknowledged that ... represents a cornerstone of modern progress."),
          QStringLiteral("With the rapid pace of global change, ... has become an urgent priority.")};
}

const QStringList &linkingChips() {
  static const QStringList chips{QStringLiteral("First of all,"),      QStringLiteral("Moreover,"),
                                 QStringLiteral("In addition,"),       QStringLiteral("However,"),
                                 QStringLiteral("On the other hand,"), QStringLiteral("For example,"),
                                 QStringLiteral("Therefore,"),         QStringLiteral("In conclusion,")};
  return chips;
}

QString markingPrompt(const QString &draft, const QString &stageKey) {
  const QString stageWord = stageKey == QLatin1String("primary") ? QStringLiteral(u"ابتدائي")
                            : stageKey == QLatin1String("prep")  ? QStringLiteral(u"إعدادي")
                                                                 : QStringLiteral(u"ثانوي");
  return QStringList{QStringLiteral(u"أنت مصحح خبير لامتحانات اللغة الإنجليزية المصرية. قيّم هذه الكتابة وأعطِ:"),
                     QStringLiteral(u"1) الدرجة التقديرية من 10"),
                     QStringLiteral(u"2) أهم الأخطاء النحوية والإملائية وتصحيحها"),
                     QStringLiteral(u"3) نسخة محسّنة موجزة ومناسبة للمرحلة (") + stageWord + QStringLiteral(")."),
                     QStringLiteral(u"بدون إيموجي تماماً."),
                     QStringLiteral(u"نص الطالب:"),
                     draft}
             .join(QLatin1Char('\n')) +
         QLatin1Char('\n');
}

QStringList markingModels() { return {QStringLiteral("gemini-2.5-flash"), QStringLiteral("gemini-2.0-flash")}; }

QString offlineNotice() {
  return QStringLiteral(u"تعذر الوصول للخدمة السحابية حالياً؛ تم تقييم الفقرة أوفلاين بنجاح أعلاه.");
}
}  // namespace writing_coach

WritingOfflineEvaluation WritingOfflineEvaluation::evaluate(const QString &text, int wordTarget) {
  static const QRegularExpression sentenceEnds = text::ecmaRegex(QStringLiteral("[.!?]+"));
  WritingOfflineEvaluation e;
  const QString t = text.trimmed();
  e.words = writing_coach::wordCount(t);
  if (!t.isEmpty()) {
    for (const QString &piece : t.split(sentenceEnds))
      if (!piece.trimmed().isEmpty()) ++e.sentences;
  }
  const QString lower = t.toLower();
  for (const QString &phrase : writing_coach::linkingPhrases()) {
    const QRegularExpression whole =
        text::ecmaRegex(QStringLiteral("\\b") + QRegularExpression::escape(phrase) + QStringLiteral("\\b"));
    if (whole.match(lower).hasMatch()) ++e.linkingWords;
  }
  if (e.words < wordTarget) {
    e.feedback << QStringLiteral(u"عدد الكلمات الحالي (") + QString::number(e.words) +
                      QStringLiteral(u") أقل من المطلوب (") + arabicCount(wordTarget, arabic_nouns::word) +
                      QStringLiteral(u"). أضف جمل أمثلة وتفاصيل إضافية.");
  } else {
    e.feedback << QStringLiteral(u"عدد الكلمات ممتاز (") + arabicCount(e.words, arabic_nouns::word) +
                      QStringLiteral(u") ومطابق للمطلوب.");
  }
  if (e.linkingWords >= 2) {
    e.feedback << QStringLiteral(u"توظيف أدوات الربط جيد (") +
                      arabicCount(e.linkingWords, arabic_nouns::detectedLinkingWord) + QStringLiteral(u").");
  } else {
    e.feedback << QStringLiteral(u"استخدم أدوات ربط أكثر (مثل: Moreover, However, In conclusion) لرفع درجة الترابط.");
  }
  if (!t.isEmpty()) {
    const QChar first = t.front();
    if (first < QLatin1Char('A') || first > QLatin1Char('Z'))
      e.feedback << QStringLiteral(u"تأكد من بدء أول جملة بحرف كبير (Capital Letter).");
    const QChar last = t.back();
    if (last != QLatin1Char('.') && last != QLatin1Char('!') && last != QLatin1Char('?'))
      e.feedback << QStringLiteral(u"لا تنسَ وضع نقطة أو علامة الترقيم في نهاية الفقرة.");
  }
  return e;
}
