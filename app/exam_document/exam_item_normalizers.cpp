#include "exam_document/exam_item_normalizers.h"

#include <algorithm>

#include "platform/core/ecma_regex.h"

namespace exam_items {

namespace {

QStringList textsOf(const Json &array) {
  QStringList out;
  for (const Json &v : array) out << json::asText(v);
  return out;
}

QStringList textListOf(const Json &item, const char *key) {
  if (!has(item, key) || !item.at(key).is_array()) return {};
  return textsOf(item.at(key));
}

qint64 positiveMod(qint64 value, qint64 n) { return ((value % n) + n) % n; }

template <typename Score>
QList<Json> sortedByScore(const QList<Json> &pool, ExamDifficultyProfile profile, Score score) {
  if (profile == ExamDifficultyProfile::ministryBalanced || pool.size() < 2) return pool;
  QList<std::pair<int, Json>> scored;
  for (const Json &item : pool) scored.append(std::make_pair(score(item), item));
  const bool easiestFirst = profile == ExamDifficultyProfile::standard;
  // Stable, so equal scores keep bank order.
  std::stable_sort(scored.begin(), scored.end(),
                   [&](const auto &a, const auto &b) { return easiestFirst ? a.first < b.first : a.first > b.first; });
  QList<Json> out;
  for (const auto &p : scored) out << p.second;
  return out;
}

}  // namespace

bool has(const Json &item, const char *key) {
  return item.is_object() && item.contains(key) && !item.at(key).is_null();
}

QString textOf(const Json &item, const char *key) { return has(item, key) ? json::asText(item.at(key)) : QString(); }

QList<Json> listOf(const Json &item, const char *key) {
  if (!has(item, key) || !item.at(key).is_array()) return {};
  const Json &array = item.at(key);
  return QList<Json>(array.begin(), array.end());
}

Json toArray(const QList<Json> &list) {
  Json out = Json::array();
  for (const Json &v : list) out.push_back(v);
  return out;
}

bool isStoryQuestionItem(const Json &item) {
  const QString raw = textOf(item, "raw").trimmed();
  return raw.startsWith(u'[') && raw.indexOf(u']') > 1;
}

Json stringMapCopy(const Json &item) {
  Json out = Json::object();
  if (!item.is_object()) return out;
  for (auto it = item.begin(); it != item.end(); ++it) out[it.key()] = json::toStd(json::asText(it.value()));
  return out;
}

QList<Json> stringMapCopies(const QList<Json> &items) {
  QList<Json> out;
  for (const Json &item : items) out << stringMapCopy(item);
  return out;
}

Json prepareMcq(const Json &item, qint64 seed) {
  static const QRegularExpression instruction = text::ecmaRegex(
      QStringLiteral("^Choose the expression that best completes the sentence\\.?\\s*\\n*"), QStringLiteral("i"));
  Json out = item.is_object() ? item : Json::object();
  const QString originalQ = textOf(item, "q");
  if (has(item, "q")) {
    QString q = originalQ;
    const QRegularExpressionMatch m = instruction.match(q);
    if (m.hasMatch()) q.remove(0, m.capturedLength());
    out["q"] = json::toStd(q.trimmed());
  }

  QStringList options = has(item, "options") && item.at("options").is_array()
                            ? textsOf(item.at("options"))
                            : QStringList{"Option A", "Option B", "Option C", "Option D"};
  while (options.size() < 4) options << QStringLiteral("Option ") + QString::number(options.size() + 1);

  int current = 0;
  if (has(item, "correct") && item.at("correct").is_number_integer())
    current = static_cast<int>(std::clamp<qint64>(item.at("correct").get<qint64>(), 0, 3));

  static const int kTargets[6] = {1, 2, 0, 3, 2, 1};
  int target = kTargets[positiveMod(originalQ.size() + seed, 6)];
  if (target != current) {
    if (target < options.size())
      options.swapItemsAt(target, current);
    else
      target = current;
  }
  out["options"] = json::fromStringList(options);
  out["correct"] = target;
  return out;
}

Json prepareMrq(const Json &item) {
  Json out = item.is_object() ? item : Json::object();
  QStringList options = has(item, "options") && item.at("options").is_array()
                            ? textsOf(item.at("options"))
                            : QStringList{"Option A", "Option B", "Option C", "Option D", "Option E"};
  while (options.size() < 5) options << QStringLiteral("Option ") + QString::number(options.size() + 1);

  QList<int> correct;
  if (has(item, "correctIndices") && item.at("correctIndices").is_array()) {
    for (const Json &v : item.at("correctIndices")) {
      if (!v.is_number()) continue;
      const int index = static_cast<int>(std::clamp(v.get<double>(), 0.0, 4.0));
      if (!correct.contains(index)) correct << index;
    }
  } else {
    correct = {0, 1};
  }
  std::sort(correct.begin(), correct.end());
  for (int candidate = 0; correct.size() < 2 && candidate < 5; ++candidate) {
    if (!correct.contains(candidate)) correct << candidate;
  }
  std::sort(correct.begin(), correct.end());

  out["options"] = json::fromStringList(options.mid(0, 5));
  Json indices = Json::array();
  for (int i : correct.mid(0, 2)) indices.push_back(i);
  out["correctIndices"] = indices;
  return out;
}

Json preparePunctuation(const Json &item) {
  const QString ans = has(item, "corrected") ? textOf(item, "corrected") : textOf(item, "ans");
  return Json{{"raw", json::toStd(textOf(item, "raw"))}, {"ans", json::toStd(ans)}, {"corrected", json::toStd(ans)}};
}

Json prepareBoxFill(const Json &item, int index) {
  const QString name = has(item, "name") ? textOf(item, "name") : QStringLiteral("Model ") + QString::number(index + 1);
  return Json{{"name", json::toStd(name)},
              {"box", json::fromStringList(textListOf(item, "box"))},
              {"text", json::toStd(textOf(item, "text"))},
              {"answers", json::fromStringList(textListOf(item, "answers"))}};
}

Json prepareParagraph(const Json &item, int index) {
  const QString title =
      has(item, "title") ? textOf(item, "title") : QStringLiteral("Topic ") + QString::number(index + 1);
  return Json{{"title", json::toStd(title)},
              {"guiding", json::fromStringList(textListOf(item, "guiding"))},
              {"sample", json::toStd(textOf(item, "sample"))}};
}

Json prepareComprehension(const Json &item, int index) {
  QString title = textOf(item, "title").trimmed();
  if (title.isEmpty()) title = QStringLiteral("Reading Passage ") + QString::number(index + 1);
  Json mcqs = Json::array();
  const QList<Json> rawMcqs = listOf(item, "mcqs");
  for (int i = 0; i < rawMcqs.size(); ++i) mcqs.push_back(prepareMcq(rawMcqs.at(i), i + index + 1));
  Json open = Json::array();
  for (const Json &o : listOf(item, "open"))
    open.push_back(Json{{"q", json::toStd(textOf(o, "q"))}, {"ans", json::toStd(textOf(o, "ans"))}});
  return Json{
      {"title", json::toStd(title)}, {"passage", json::toStd(textOf(item, "passage"))}, {"mcqs", mcqs}, {"open", open}};
}

QList<Json> cyclicWindow(const QList<Json> &pool, qint64 start, qint64 count) {
  QList<Json> out;
  const qint64 n = pool.size();
  if (n == 0) return out;
  const qint64 s = positiveMod(start, n);
  for (qint64 i = 0; i < count && i < n; ++i) out << pool.at((s + i) % n);
  return out;
}

int mcqDifficultyScore(const Json &item) {
  static const QRegularExpression hardWords = text::ecmaRegex(
      QStringLiteral("\\b(although|despite|unless|however|neither|hardly|no sooner|had been|would have|used to|whereas|"
                     "nevertheless|synonym|antonym)\\b"));
  const QString q = textOf(item, "q").toLower();
  const QString focus = textOf(item, "focus").toLower();
  const QString rationale =
      (has(item, "rationale") ? textOf(item, "rationale") : textOf(item, "arabicRationale")).trimmed();
  int score = static_cast<int>(q.size() / 15);
  if (!rationale.isEmpty()) score += 2;
  for (const char *word : {"trap", "structure", "grammar", "inference", "writing"}) {
    if (focus.contains(QLatin1String(word))) {
      score += 2;
      break;
    }
  }
  if (hardWords.match(q).hasMatch()) score += 3;
  return score;
}

QList<Json> orderedMcqPoolForDifficulty(const QList<Json> &pool, ExamDifficultyProfile profile) {
  return sortedByScore(pool, profile, mcqDifficultyScore);
}

QList<Json> orderedBracketsPoolForDifficulty(const QList<Json> &pool, ExamDifficultyProfile profile) {
  return sortedByScore(pool, profile, [](const Json &item) { return static_cast<int>(textOf(item, "raw").size()); });
}

}  // namespace exam_items
