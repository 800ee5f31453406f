#include "dictionary/dictionary_text.h"

#include <QList>
#include <QVarLengthArray>
#include <algorithm>
#include <cstdlib>

bool dictionary_text::isArabic(const QString &text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x0600 && c.unicode() <= 0x06FF; });
}

QString dictionary_text::normalizeArabic(const QString &text) {
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if ((u >= 0x064B && u <= 0x065F) || u == 0x0670) continue;
    switch (u) {
      case u'أ':
      case u'إ':
      case u'آ':
      case u'ٱ':
        out += QChar(u'ا');
        break;
      case u'ة':
        out += QChar(u'ه');
        break;
      case u'ى':
        out += QChar(u'ي');
        break;
      case u'ؤ':
      case u'ئ':
        out += QChar(u'ء');
        break;
      default:
        out += c;
    }
  }
  return out.trimmed();
}

QSet<QString> dictionary_text::stemWordCandidates(const QString &q) {
  QSet<QString> out;
  const qsizetype n = q.size();
  if (n <= 2) return out;
  auto stem = [&q](qsizetype ending) { return q.left(q.size() - ending); };
  auto addDoubled = [&out](const QString &s) {
    if (s.size() >= 2 && s[s.size() - 1] == s[s.size() - 2]) out.insert(s.left(s.size() - 1));
  };
  if (q.endsWith(QLatin1String("ies")) && n > 3) out.insert(stem(3) + QLatin1Char('y'));
  if (q.endsWith(QLatin1String("ied")) && n > 3) out.insert(stem(3) + QLatin1Char('y'));
  if (q.endsWith(QLatin1String("ves")) && n > 3) {
    out.insert(stem(3) + QLatin1Char('f'));
    out.insert(stem(3) + QStringLiteral("fe"));
  }
  if (q.endsWith(QLatin1String("ing")) && n > 4) {
    out.insert(stem(3));
    out.insert(stem(3) + QLatin1Char('e'));
    addDoubled(stem(3));
  }
  if (q.endsWith(QLatin1String("ed")) && n > 3) {
    out.insert(stem(2));
    out.insert(stem(2) + QLatin1Char('e'));
    addDoubled(stem(2));
  }
  const bool esRule = q.endsWith(QLatin1String("es")) && n > 3;
  if (esRule) {
    out.insert(stem(2));
    out.insert(stem(1));
  }
  if (!esRule && q.endsWith(QLatin1Char('s')) && n > 2) out.insert(stem(1));
  if (q.endsWith(QLatin1String("ly")) && n > 4) {
    const QString s = stem(2);
    out.insert(s);
    if (s.endsWith(QLatin1Char('i'))) out.insert(s.left(s.size() - 1) + QLatin1Char('y'));
  }
  if (q.endsWith(QLatin1String("ment")) && n > 6) out.insert(stem(4));
  if (q.endsWith(QLatin1String("ness")) && n > 6) out.insert(stem(4));
  if (q.endsWith(QLatin1String("tion")) && n > 6) {
    out.insert(stem(4));
    out.insert(stem(4) + QLatin1Char('e'));
    out.insert(stem(3) + QLatin1Char('e'));
  }
  return out;
}

int dictionary_text::levenshteinDistance(const QString &a, const QString &b) {
  if (a == b) return 0;
  if (a.isEmpty()) return int(b.size());
  if (b.isEmpty()) return int(a.size());
  QList<int> previous(b.size() + 1), current(b.size() + 1);
  for (qsizetype j = 0; j <= b.size(); ++j) previous[j] = int(j);
  for (qsizetype i = 1; i <= a.size(); ++i) {
    current[0] = int(i);
    for (qsizetype j = 1; j <= b.size(); ++j) {
      const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
    }
    std::swap(previous, current);
  }
  return previous[b.size()];
}

int dictionary_text::levenshteinDistanceWithin(const QString &a, const QString &b, int limit) {
  const int over = limit + 1;
  if (std::abs(a.size() - b.size()) > limit) return over;
  if (a == b) return 0;
  // Two rows of the distance table; no cell of a row is below the smallest of the row before,
  // so once a whole row is over the limit the distance is too.
  QVarLengthArray<int, 64> rows(2 * (b.size() + 1));
  int *previous = rows.data();
  int *current = previous + b.size() + 1;
  for (qsizetype j = 0; j <= b.size(); ++j) previous[j] = int(j);
  for (qsizetype i = 1; i <= a.size(); ++i) {
    current[0] = int(i);
    int smallest = current[0];
    for (qsizetype j = 1; j <= b.size(); ++j) {
      const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
      smallest = std::min(smallest, current[j]);
    }
    if (smallest > limit) return over;
    std::swap(previous, current);
  }
  return std::min(previous[b.size()], over);
}

QString dictionary_text::mapPartOfSpeech(const QString &partOfSpeech) {
  const QString p = partOfSpeech.trimmed().toLower();
  auto has = [&p](const char *needle) { return p.contains(QLatin1String(needle)); };
  if (has("pronoun")) return QStringLiteral(u"ضمير (Pronoun)");
  if (has("noun")) return QStringLiteral(u"اسم (Noun)");
  if (has("phrasal verb")) return QStringLiteral(u"فعل اصطلاحي (Phrasal Verb)");
  if (has("adverb") || has("adv")) return QStringLiteral(u"ظرف / حال (Adverb)");
  if (has("verb")) return QStringLiteral(u"فعل (Verb)");
  if (has("adjective") || has("adj")) return QStringLiteral(u"صفة (Adjective)");
  if (has("preposition")) return QStringLiteral(u"حرف جر (Preposition)");
  if (has("conjunction")) return QStringLiteral(u"أداة ربط (Conjunction)");
  if (has("idiom") || has("phrase")) return QStringLiteral(u"تعبير اصطلاحي (Idiom)");
  return partOfSpeech.isEmpty() ? QStringLiteral(u"مفردة") : partOfSpeech;
}
