#include "content_checks.h"

#include <QRegularExpression>
#include <QSet>

namespace checks {

QString text(const Json &item, const char *key) { return json::string(item, key); }

QString show(const Json &value) { return json::dumpText(value).left(80); }

QList<int> runs(const QString &text, QChar mark) {
  QList<int> out;
  int run = 0;
  for (qsizetype i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text.at(i) == mark) {
      ++run;
      continue;
    }
    if (run >= 3) out << run;
    run = 0;
  }
  return out;
}

bool blanks(const QString &text, int count, int length) {
  const QList<int> found = runs(text, QLatin1Char('.'));
  return found.size() == count && std::all_of(found.begin(), found.end(), [&](int n) { return n == length; });
}

int words(const QString &text) {
  return int(text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts).size());
}

void keys(const Problems &p, const Json &item, std::initializer_list<const char *> names) {
  if (!item.is_object()) return p.add(QStringLiteral("not an object"));
  QStringList actual, wanted;
  for (auto it = item.begin(); it != item.end(); ++it) {
    actual << QString::fromStdString(it.key());
    const Json &v = it.value();
    if (v.is_null() || (v.is_string() && v.get<std::string>().empty()) ||
        (v.is_array() && v.empty() && it.key() != "box"))
      p.add(QStringLiteral("empty value of ") + QString::fromStdString(it.key()));
  }
  for (const char *n : names) wanted << QString::fromLatin1(n);
  p.expect(actual == wanted,
           QStringLiteral("keys ") + actual.join(u',') + QStringLiteral(" instead of ") + wanted.join(u','));
}

void stringList(const Problems &p, const Json &value, int count, bool distinct) {
  if (!value.is_array()) return p.add(QStringLiteral("not a list"));
  QSet<QString> seen;
  for (const Json &v : value) {
    if (!v.is_string() || v.get<std::string>().empty())
      p.add(QStringLiteral("empty or non-text entry"));
    else
      seen.insert(json::asText(v));
  }
  if (count >= 0)
    p.expect(int(value.size()) == count, QStringLiteral("%1 entries, want %2").arg(value.size()).arg(count));
  if (distinct) p.expect(seen.size() == int(value.size()), QStringLiteral("repeated entries in ") + show(value));
}

void length(const Problems &p, const QString &what, const QString &text, int min, int max) {
  p.expect(text.size() >= min && text.size() <= max,
           QStringLiteral("%1 is %2 characters, want %3 to %4").arg(what).arg(text.size()).arg(min).arg(max));
}

void mcq(const Problems &p, const Json &item, int blankCount, int correct) {
  keys(p, item, {"q", "options", "correct"});
  p.expect(blanks(text(item, "q"), blankCount), QStringLiteral("blank form of ") + text(item, "q"));
  stringList(p, item.value("options", Json()), 4, true);
  p.expect(item.value("correct", Json()).is_number_integer() && item["correct"].get<int>() == correct,
           QStringLiteral("correct is not %1 in ").arg(correct) + text(item, "q"));
}

void name(const Problems &p, const QString &actual, const QString &expected) {
  const bool ok = expected.endsWith(QStringLiteral(": "))
                      ? actual.startsWith(expected) && actual.size() > expected.size()
                      : actual == expected;
  p.expect(ok, QStringLiteral("name \"") + actual + QStringLiteral("\", want \"") + expected + QLatin1Char('"'));
}

}  // namespace checks
