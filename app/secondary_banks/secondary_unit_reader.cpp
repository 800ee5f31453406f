/*
 * Expands the short authoring form of a grade folder into the JSON that ModernUnitData::fromJson
 * takes. loadGrade reads the grade file and then the unit files through readJson, and expandUnit
 * passes the sections of a unit to small converters. These reach into the input through text,
 * member and at, which answer a missing or mistyped value with an empty string or a null, so an
 * incomplete section yields blanks or empty lists instead of stopping the load.
 */
#include "secondary_banks/secondary_unit_reader.h"

#include <QFile>

#include "secondary_banks/secondary_banks_log.h"

namespace secondary_content {
namespace {

constexpr int kUnitsPerGrade = 6;
constexpr int kMcqGapDots = 24;
const std::string kGapMark = "___";

std::string text(const Json &value) { return value.is_string() ? value.get<std::string>() : std::string(); }

// Returns a reference into the object, or to one static null when the key is absent, so lookups
// can be nested without checks. The object must outlive the result.
const Json &member(const Json &object, const char *key) {
  static const Json null;
  if (!object.is_object()) return null;
  auto it = object.find(key);
  return it == object.end() ? null : *it;
}

// The bounds check lets callers read optional trailing entries, such as the qualifier of an mrq
// item, as null.
const Json &at(const Json &array, size_t index) {
  static const Json null;
  return array.is_array() && index < array.size() ? array[index] : null;
}

std::string withGaps(std::string value, int dots) {
  const std::string gap(static_cast<size_t>(dots), '.');
  for (size_t pos = value.find(kGapMark); pos != std::string::npos; pos = value.find(kGapMark, pos + gap.size()))
    value.replace(pos, kGapMark.size(), gap);
  return value;
}

// Accepts a plain string or a list of lines. The newline is added only once something has been
// written, so leading empty lines vanish while later ones stay: ["", "A", "", "B"] gives "A", an
// empty line, then "B".
std::string joinLines(const Json &value) {
  if (!value.is_array()) return text(value);
  std::string out;
  for (const Json &line : value) {
    if (!out.empty()) out += '\n';
    out += text(line);
  }
  return out;
}

// An entry that is not a string becomes an empty one instead of being dropped, so positions that
// other fields refer to, such as correctIndices, do not shift.
Json strings(const Json &value) {
  Json out = Json::array();
  if (value.is_array())
    for (const Json &item : value) out.push_back(text(item));
  return out;
}

// Applies fn to the entries in order; anything but an array, a missing section included, gives an
// empty array.
template <typename Fn>
Json mapped(const Json &array, Fn fn) {
  Json out = Json::array();
  if (array.is_array())
    for (const Json &item : array) out.push_back(fn(item));
  return out;
}

// [stem, right, wrong, wrong, wrong]: the right option is stored first.
Json mcq(const Json &short_form) {
  // Options are taken from index 1 to the end, so their number follows the input, and "correct" is
  // 0 because the right one comes first. Whoever shows the question must do any shuffling and move
  // that index along.
  Json options = Json::array();
  for (size_t i = 1; i < short_form.size(); ++i) options.push_back(withGaps(text(at(short_form, i)), kMcqGapDots));
  return Json{{"q", withGaps(text(at(short_form, 0)), kMcqGapDots)}, {"options", options}, {"correct", 0}};
}

// Only a JSON true becomes "True"; a missing, null or quoted value counts as "False".
Json listening(const Json &set) {
  Json questions = mapped(member(set, "questions"), [](const Json &q) {
    return Json{{"q", text(at(q, 0))}, {"ans", at(q, 1).is_boolean() && at(q, 1).get<bool>() ? "True" : "False"}};
  });
  return Json{
      {"name", text(member(set, "name"))}, {"material", text(member(set, "material"))}, {"questions", questions}};
}

// Speaker names are padded to the widest one so that the colons line up.
std::string dialogueText(const Json &lines, int gapDots) {
  // The width has to be known before the first line is written, hence two passes. With "Amy" and
  // "Salma" it is 5, so "Amy" gets two spaces before " : ". Lengths are taken on QString, not on
  // UTF-8 bytes, so Arabic names are not counted double.
  qsizetype width = 0;
  for (const Json &line : lines) width = std::max(width, QString::fromStdString(text(at(line, 0))).size());
  std::string out = "Complete the following dialogue:";
  for (const Json &line : lines) {
    const QString speaker = QString::fromStdString(text(at(line, 0))).leftJustified(width, ' ');
    out += "\n" + speaker.toStdString() + " : " + withGaps(text(at(line, 1)), gapDots);
  }
  return out;
}

// A "dialogue" array wins over "text" when a set has both. Plain text is joined into one string
// before its gaps are expanded.
Json boxFill(const Json &set, int gapDots) {
  const Json &dialogue = member(set, "dialogue");
  const std::string body =
      dialogue.is_array() ? dialogueText(dialogue, gapDots) : withGaps(joinLines(member(set, "text")), gapDots);
  return Json{{"name", text(member(set, "name"))},
              {"box", strings(member(set, "box"))},
              {"text", body},
              {"answers", strings(member(set, "answers"))}};
}

Json rawAnswer(const Json &pair) { return Json{{"raw", text(at(pair, 0))}, {"ans", text(at(pair, 1))}}; }

Json passage(const Json &p) {
  Json open = mapped(member(p, "open"), [](const Json &q) {
    return Json{{"q", text(at(q, 0))}, {"ans", text(at(q, 1))}};
  });
  return Json{{"title", text(member(p, "title"))},
              {"passage", joinLines(member(p, "passage"))},
              {"mcqs", mapped(member(p, "mcqs"), mcq)},
              {"open", open}};
}

Json writing(const Json &w) {
  return Json{{"title", text(member(w, "title"))},
              {"guiding", strings(member(w, "guiding"))},
              {"sample", joinLines(member(w, "sample"))}};
}

// [kind, word, options, indices, qualifier?] -> the multi-select question.
Json mrq(const Json &item) {
  // An item without a fifth entry reads as an empty qualifier, and the space before it is then
  // left out too: ["synonyms", "big", ...] gives: Choose the TWO correct synonyms for the word
  // "big":
  const std::string qualifier = text(at(item, 4));
  const std::string q = "Choose the TWO correct " + text(at(item, 0)) + " for the word \"" + text(at(item, 1)) + "\"" +
                        (qualifier.empty() ? "" : " " + qualifier) + ":";
  Json indices = Json::array();
  for (const Json &i : at(item, 3))
    if (i.is_number_integer()) indices.push_back(i);
  return Json{{"q", q}, {"options", strings(at(item, 2))}, {"correctIndices", indices}, {"focus", "Multiple Select"}};
}

Json translations(const Json &both) {
  Json out = Json::array();
  // The pool lists the English-to-Arabic pairs first, whatever order the file has them in; a
  // direction that is not an array is skipped.
  for (const char *direction : {"en_to_ar", "ar_to_en"}) {
    const Json &items = member(both, direction);
    if (!items.is_array()) continue;
    for (const Json &pair : items)
      out.push_back(Json{{"direction", direction}, {"text", text(at(pair, 0))}, {"ans", text(at(pair, 1))}});
  }
  return out;
}

// Logs one warning and returns nothing when the file cannot be opened, or when its content does
// not parse to an object; callers need not log again.
std::optional<Json> readJson(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    qCWarning(lcSecondaryBanks).noquote() << "SecondaryBanks.load error:" << QStringLiteral("missing ") + path;
    return std::nullopt;
  }
  auto parsed = json::parse(file.readAll());
  if (!parsed || !parsed->is_object()) {
    qCWarning(lcSecondaryBanks).noquote() << "SecondaryBanks.load error:" << QStringLiteral("malformed ") + path;
    return std::nullopt;
  }
  return parsed;
}

}  // namespace

Json expandUnit(const Json &grade, const Json &unit, int unitNumber) {
  const Json &dotsValue = member(grade, "boxFillGapDots");
  // A grade without an integer "boxFillGapDots" falls back to the 24 dots of the choice questions.
  const int boxDots = dotsValue.is_number_integer() ? dotsValue.get<int>() : kMcqGapDots;
  return Json{{"gradeId", text(member(grade, "gradeId"))},
              {"gradeNameAr", text(member(grade, "gradeNameAr"))},
              {"curriculumTitle", text(member(grade, "curriculumTitle"))},
              {"unitNumber", unitNumber},
              {"unitTitleEn", text(member(unit, "titleEn"))},
              {"unitTitleAr", text(member(unit, "titleAr"))},
              {"vocabulary", strings(member(unit, "vocabulary"))},
              {"grammarTitle", text(member(unit, "grammar"))},
              {"listening", mapped(member(unit, "listening"), listening)},
              {"mcqs", mapped(member(unit, "mcqs"), mcq)},
              {"boxFill", mapped(member(unit, "boxFill"), [boxDots](const Json &s) { return boxFill(s, boxDots); })},
              {"passages", mapped(member(unit, "passages"), passage)},
              {"brackets", mapped(member(unit, "brackets"), rawAnswer)},
              {"reorderPool", Json::array()},
              {"punctuation", mapped(member(unit, "novel"), rawAnswer)},
              {"writing", mapped(member(unit, "writing"), writing)},
              {"mrqPool", mapped(member(unit, "mrq"), mrq)},
              {"translationPool", translations(member(unit, "translation"))}};
}

UnitList loadGrade(const QString &folder) {
  UnitList units;
  // Without the grade file no unit is read, since its fields go into all of them.
  const auto grade = readJson(folder + QStringLiteral("/grade.json"));
  if (!grade) return units;
  for (int n = 1; n <= kUnitsPerGrade; ++n) {
    const auto unit = readJson(folder + QStringLiteral("/unit%1.json").arg(n));
    // The number comes from the file name, not from the list position: if unit3.json fails to
    // load, the list holds units 1, 2, 4, 5 and 6.
    if (!unit) continue;
    units << std::make_shared<const ModernUnitData>(ModernUnitData::fromJson(expandUnit(*grade, *unit, n)));
  }
  return units;
}

}  // namespace secondary_content
