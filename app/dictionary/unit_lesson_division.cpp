#include "dictionary/unit_lesson_division.h"

#include <algorithm>
#include <cmath>

QList<BankVocab> UnitLessonDivision::coreOf(const QList<BankVocab> &words) {
  const qsizetype n = words.size();
  const qsizetype m = std::min<qsizetype>(n, std::max<qsizetype>(3, qsizetype(std::ceil(double(n) * 0.55))));
  return words.mid(0, m);
}

QList<UnitLessonDivision> UnitLessonDivision::createDivisions(const QList<BankVocab> &words, bool individualLessons) {
  QList<UnitLessonDivision> out;
  const qsizetype n = words.size();
  if (n == 0) return out;
  auto run = [&words, n](qsizetype from, qsizetype to) {
    from = std::clamp<qsizetype>(from, 0, n);
    to = std::clamp<qsizetype>(to, 0, n);
    return words.mid(from, to - from);
  };
  if (!individualLessons) {
    const qsizetype a = qsizetype(std::ceil(double(n) / 3));
    const qsizetype b = qsizetype(std::ceil(double(n - a) / 2));
    const QList<UnitLessonDivision> groups = {
        {QStringLiteral("lessons_1_2"), QStringLiteral(u"الدرس 1 و 2"),
         QStringLiteral(u"المفردات الرئيسية ونصوص القراءة (Key Vocab & Reading)"), QStringLiteral(u"📖"), run(0, a)},
        {QStringLiteral("lessons_3_4"), QStringLiteral(u"الدرس 3 و 4"),
         QStringLiteral(u"مفردات القواعد ونصوص الاستماع (Listening & Language Focus)"), QStringLiteral(u"🎧"),
         run(a, a + b)},
        {QStringLiteral("lessons_5_6"), QStringLiteral(u"الدرس 5 و 6"),
         QStringLiteral(u"مهارات الكتابة والقصة والمفردات التكميلية (Writing & Life Skills)"), QStringLiteral(u"📝"),
         run(a + b, n)},
    };
    for (const UnitLessonDivision &g : groups)
      if (!g.words.isEmpty()) out << g;
    return out;
  }
  static const QList<std::pair<const char16_t *, const char16_t *>> lessons = {
      {u"المفردات الأساسية (Key Vocabulary)", u"📖"}, {u"نص القراءة والكلمات (Reading Text)", u"📄"},
      {u"مفردات الاستماع (Listening)", u"🎧"},        {u"التركيز اللغوي (Language Focus)", u"🗣"},
      {u"مهارات الكتابة (Writing Skills)", u"📝"},    {u"القصة والمراجعة (Story & Review)", u"📚"}};
  const qsizetype s = std::clamp<qsizetype>(qsizetype(std::ceil(double(n) / 6)), 1, n);
  for (int k = 1; k <= 6; ++k) {
    const qsizetype start = (k - 1) * s;
    if (start >= n) break;
    out << UnitLessonDivision{QStringLiteral("lesson_%1").arg(k), QStringLiteral(u"الدرس %1").arg(k),
                              QString::fromUtf16(lessons[k - 1].first), QString::fromUtf16(lessons[k - 1].second),
                              run(start, std::min<qsizetype>(k * s, n))};
  }
  return out;
}

QString UnitLessonDivision::copyText(const QList<BankVocab> &words, const QString &listTitle,
                                     const QString &gradeTitle) {
  QString out =
      QStringLiteral(u"📋 أهم مفردات ") + listTitle + QStringLiteral(u" — ") + gradeTitle + QStringLiteral(":\n");
  for (qsizetype i = 0; i < words.size(); ++i) {
    const BankVocab &w = words[i];
    out += QString::number(i + 1) + QStringLiteral(". ") + w.word + QStringLiteral(" (") + w.partOfSpeech +
           QStringLiteral("): ") + w.definitionAr + QLatin1Char('\n');
    if (!w.example.isEmpty()) out += QStringLiteral(u"   مثال: ") + w.example + QLatin1Char('\n');
  }
  out += QStringLiteral(u"\nعبر تطبيق «Tarnavelo»\n");
  return out;
}
