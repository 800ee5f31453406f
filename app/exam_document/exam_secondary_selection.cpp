#include "exam_document/exam_secondary_selection.h"

#include <QSet>
#include <algorithm>

#include "exam_document/exam_item_normalizers.h"

using namespace exam_items;

namespace exam_selection {

namespace {

constexpr int kSec12Count = 12;

bool containsAny(const QString &text, std::initializer_list<const char *> words) {
  return std::any_of(words.begin(), words.end(), [&](const char *w) { return text.contains(QLatin1String(w)); });
}

Json questionKey(const Json &item) { return item.is_object() && item.contains("q") ? item.at("q") : Json(); }

// Adds up to count items of list whose question is not in the result yet.
void takeDistinct(QList<Json> &result, const QList<Json> &list, qsizetype count) {
  qsizetype added = 0;
  for (const Json &item : list) {
    if (added >= count || result.size() >= kSec12Count) return;
    const Json key = questionKey(item);
    const bool seen = std::any_of(result.begin(), result.end(), [&](const Json &r) { return questionKey(r) == key; });
    if (seen) continue;
    result << item;
    ++added;
  }
}

QList<Json> pickTwo(const QList<Json> &list, bool odd, const char *direction) {
  QList<Json> picked;
  const qsizetype n = list.size();
  if (n == 0) return picked;
  QList<Json> chosen;
  if (odd && n < 4)
    chosen = n >= 2 ? QList<Json>{list.at(n - 1), list.at(n - 2)} : QList<Json>{list.at(n - 1)};
  else if (odd)
    chosen = list.mid(2, 2);
  else
    chosen = list.mid(0, 2);
  for (const Json &item : chosen) picked << stringMapCopy(item);
  while (picked.size() < 2) picked << stringMapCopy(list.at(picked.size() % n));
  for (Json &item : picked) item["direction"] = direction;
  return picked;
}

struct RewriteItem {
  QString raw;
  QString ans;
};

void collectRewrite(QList<RewriteItem> &out, QSet<QString> *seenRaw, const QList<Json> &items) {
  for (const Json &item : items) {
    const QString raw = textOf(item, "raw").trimmed();
    const QString ans = textOf(item, "ans").trimmed();
    if (raw.isEmpty() || ans.isEmpty()) continue;
    if (seenRaw && seenRaw->contains(raw)) continue;
    out.append({raw, ans});
  }
}

}  // namespace

QList<Json> selectSec12Mcqs(const QList<Json> &pool, bool odd) {
  QList<Json> list;
  for (const Json &item : pool) {
    const bool fourOptions = has(item, "options") && item.at("options").is_array() && item.at("options").size() == 4;
    const QString focus = textOf(item, "focus").toLower();
    if (fourOptions && !textOf(item, "q").contains(QLatin1String("translation"), Qt::CaseInsensitive) &&
        !containsAny(focus, {"multiple select", "reading mcq"}))
      list << item;
  }
  if (list.isEmpty()) list = pool;
  if (odd) std::reverse(list.begin(), list.end());

  QList<Json> vocabulary, grammar, writing, other;
  for (const Json &item : list) {
    const QString focus = textOf(item, "focus").toLower();
    const QString q = textOf(item, "q").toLower();
    if (focus.contains(QLatin1String("writing")) ||
        containsAny(q, {"essay", "paragraph", "punctuation", "topic sentence", "closing"}))
      writing << item;
    else if (containsAny(focus, {"grammar", "structure"}))
      grammar << item;
    else if (containsAny(focus, {"vocab", "synonym", "antonym"}))
      vocabulary << item;
    else
      other << item;
  }

  QList<Json> result;
  takeDistinct(result, vocabulary, 6);
  takeDistinct(result, grammar, 4);
  takeDistinct(result, writing, 2);
  takeDistinct(result, vocabulary + grammar + writing + other + list, kSec12Count - result.size());

  const int seedBase = odd ? 2 : 0;
  for (int i = 0; i < result.size(); ++i) result[i] = prepareMcq(result.at(i), i + seedBase);
  return result;
}

QList<Json> selectTwoWayTranslations(const QList<Json> &pool, bool odd) {
  QList<Json> toArabic, toEnglish;
  for (const Json &item : pool) (textOf(item, "direction") == u"ar_to_en" ? toEnglish : toArabic) << item;
  return pickTwo(toArabic, odd, "en_to_ar") + pickTwo(toEnglish, odd, "ar_to_en");
}

QList<Json> selectAdvancedRewrite(const ModernUnitData &unit, const PrepExamBlocks &blocks, int offset) {
  static const RewriteItem kFallback[] = {
      {QStringLiteral("If she does not hurry, she will miss the early train. (Unless)"),
       QStringLiteral("Unless she hurries, she will miss the early train.")},
      {QStringLiteral("Although the climb was exhausting, the explorers reached the summit. (In spite of)"),
       QStringLiteral("In spite of the exhausting climb, the explorers reached the summit.")},
      {QStringLiteral("They have never attended an international debate before. (ever)"),
       QStringLiteral("This is the first time they have ever attended an international debate.")},
      {QStringLiteral("As soon as the director arrived, the rehearsal started. (No sooner)"),
       QStringLiteral("No sooner had the director arrived than the rehearsal started.")},
      {QStringLiteral("The committee announced the final winners yesterday. (were)"),
       QStringLiteral("The final winners were announced by the committee yesterday.")},
  };
  QList<RewriteItem> collection;
  collectRewrite(collection, nullptr, unit.brackets);
  QSet<QString> seen;
  for (const RewriteItem &r : collection) seen.insert(r.raw);
  // Prep3 models may repeat a sentence across models; the first wins.
  for (const Json &item : blocks.getAllPrep3Rewrite(unit.unitNumber)) {
    QList<RewriteItem> one;
    collectRewrite(one, &seen, {item});
    for (const RewriteItem &r : one) {
      seen.insert(r.raw);
      collection << r;
    }
  }
  for (const RewriteItem &r : kFallback) {
    if (collection.size() >= 8) break;
    collection << r;
  }
  QList<Json> items;
  for (const RewriteItem &r : collection) items << Json{{"raw", json::toStd(r.raw)}, {"ans", json::toStd(r.ans)}};
  return cyclicWindow(items, 2LL * offset, 5);
}

QList<Json> selectAdvancedMcqs(const ModernUnitData &unit, int offset) {
  QList<Json> out;
  const qsizetype n = unit.mcqs.size();
  if (n == 0) return out;
  const qsizetype start = ((3LL * offset) % n + n) % n;
  for (int i = 0; i < 10; ++i) out << prepareMcq(unit.mcqs.at((start + i) % n), i + offset);
  return out;
}

}  // namespace exam_selection
