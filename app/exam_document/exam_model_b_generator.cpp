#include "exam_document/exam_model_b_generator.h"

#include "platform/core/stored_number.h"
#include "platform/core/ecma_regex.h"
#include "platform/core/random.h"

namespace {

std::uint64_t seedFor(const QString &letter) {
  if (letter == u"B") return 42;
  if (letter == u"C") return 137;
  return 271;
}

QStringList optionTexts(const Json &item) {
  QStringList out;
  if (!item.is_object()) return out;
  auto it = item.find("options");
  if (it == item.end() || !it->is_array()) return out;
  for (const Json &o : *it) out << json::asText(o);
  return out;
}

template <typename T>
QList<T> shuffled(QList<T> list, SeededRandom &random) {
  random.shuffle(list);
  return list;
}

// The option text that the item marks as right: by index, else by an answer letter, else the
// answer text itself.
QString correctText(const Json &item, const QStringList &options) {
  auto c = item.find("correct");
  if (c != item.end() && c->is_number_integer()) {
    const long long index = c->get<long long>();
    if (index >= 0 && index < options.size()) return options.at(index);
  }
  QString ans;
  auto a = item.find("ans");
  if (a != item.end()) ans = json::asText(*a).trimmed();
  if (ans.size() == 1) {
    const int position = QStringLiteral("abcd").indexOf(ans.toLower());
    if (position >= 0 && position < options.size()) return options.at(position);
  }
  return ans;
}

}  // namespace

QString ExamModelBGenerator::normalizeLetter(const QString &letter) {
  QString l = letter.trimmed().toUpper();
  if (l == u"A" || l == u"B" || l == u"C" || l == u"D") return l;
  return QStringLiteral("A");
}

QString ExamModelBGenerator::stripModelMarker(const QString &line) {
  static const QRegularExpression marker = text::ecmaRegex(QStringLiteral("\\s*\\(Model\\s+[A-D]\\)"));
  QString out = line;
  out.remove(marker);
  return out.trimmed();
}

Json ExamModelBGenerator::reorderMcqOptions(const Json &item, const QString &letter, SeededRandom &random) {
  const QStringList options = optionTexts(item);
  const int n = static_cast<int>(options.size());
  if (n < 2) return item;
  const QString correct = correctText(item, options);

  QStringList reordered;
  if (letter == u"B") {
    // A rotation by 1 to n-1 places moves every option.
    const int r = random.nextInt(n - 1);
    reordered = options;
    for (int i = 0; i < n; ++i) reordered[(i + r + 1) % n] = options.at(i);
  } else {
    reordered = shuffled(options, random);
    if (reordered.join(u'|') == options.join(u'|')) reordered.append(reordered.takeFirst());
  }

  Json out = item;
  out["options"] = json::fromStringList(reordered);
  out["correct"] = std::max<qsizetype>(0, reordered.indexOf(correct));
  out["ans"] = json::toStd(correct);
  return out;
}

Json ExamModelBGenerator::reorderMrqOptions(const Json &item, SeededRandom &random) {
  const QStringList options = optionTexts(item);
  QList<int> correct;
  if (item.is_object()) {
    auto it = item.find("correctIndices");
    if (it != item.end() && it->is_array()) {
      for (const Json &v : *it) {
        const std::optional<int> index = stored_number::wholePart(v, stored_number::anyWhole);
        if (index && !correct.contains(*index)) correct << *index;
      }
    }
  }
  if (options.size() < 5 || correct.isEmpty()) return item;

  QList<std::pair<QString, bool>> pairs;
  for (int i = 0; i < options.size(); ++i) pairs.append({options.at(i), correct.contains(i)});
  random.shuffle(pairs);

  Json texts = Json::array();
  Json indices = Json::array();
  for (int i = 0; i < pairs.size(); ++i) {
    texts.push_back(json::toStd(pairs.at(i).first));
    if (pairs.at(i).second) indices.push_back(i);
  }
  Json out = item;
  out["options"] = texts;
  out["correctIndices"] = indices;
  return out;
}

void ExamModelBGenerator::transformToModelVariant(ModelVariantSections &exam, const QString &requested) {
  const QString letter = normalizeLetter(requested);
  if (letter == u"A") {
    exam.modelLetter = letter;
    exam.gradeTermLine = stripModelMarker(exam.gradeTermLine);
    return;
  }
  const bool modelB = letter == u"B";
  SeededRandom random(seedFor(letter));

  QList<Json> mcqs;
  for (const Json &item : exam.mcqs) mcqs << reorderMcqOptions(item, letter, random);
  if (!modelB && mcqs.size() > 2) random.shuffle(mcqs);
  exam.mcqs = mcqs;

  if (exam.boxFill.is_object() && !exam.boxFill.empty()) {
    auto box = exam.boxFill.find("box");
    if (box != exam.boxFill.end() && box->is_array()) {
      QList<Json> words(box->begin(), box->end());
      random.shuffle(words);
      Json shuffledBox = Json::array();
      for (const Json &w : words) shuffledBox.push_back(w);
      *box = shuffledBox;
    }
  }

  QList<Json> &listening = exam.listeningQuestions;
  if (exam.gradeId == u"prep1" && listening.size() >= 5) {
    // The first two questions belong together; model C keeps their order.
    QList<Json> head =
        letter == u"C" ? QList<Json>{listening.at(0), listening.at(1)} : QList<Json>{listening.at(1), listening.at(0)};
    head << shuffled(listening.mid(2, 3), random);
    listening = head;
  } else if (listening.size() > 2) {
    random.shuffle(listening);
  }

  if (exam.rewriteItems.size() >= 4) {
    if (modelB) {
      exam.rewriteItems.swapItemsAt(0, 2);
      exam.rewriteItems.swapItemsAt(1, 3);
    } else {
      random.shuffle(exam.rewriteItems);
    }
  }
  if (exam.bracketItems.size() >= 2) random.shuffle(exam.bracketItems);

  QList<Json> mrqs;
  for (const Json &item : exam.mrqs) mrqs << reorderMrqOptions(item, random);
  exam.mrqs = mrqs;

  exam.modelLetter = letter;
  exam.gradeTermLine = stripModelMarker(exam.gradeTermLine) + QStringLiteral(" (Model ") + letter + u')';
}
