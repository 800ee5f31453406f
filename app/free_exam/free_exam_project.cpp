#include "free_exam/free_exam_project.h"

#include <cmath>

#include "platform/core/clock.h"

namespace {

[[noreturn]] void refuse(const char *key, const char16_t *expected) {
  throw FreeExamFormatError(
      QStringLiteral(u"القيمة \"%1\" ليست %2").arg(QLatin1String(key), QString::fromUtf16(expected)));
}

const Json *member(const Json &object, const char *key) {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return nullptr;
  return &*it;
}

// A present value as its text form: strings as they are, numbers and flags as JSON prints them.
// A list or an object is no text: printed as JSON it would end up on the paper.
QString textOf(const Json &value, const char *key) {
  if (value.is_structured()) refuse(key, u"نصاً");
  return value.is_string() ? json::toQ(value.get<std::string>()) : json::toQ(value.dump());
}

QString readText(const Json &object, const char *key, const QString &fallback = {}) {
  const Json *v = member(object, key);
  return v ? textOf(*v, key) : fallback;
}

std::optional<QString> readOptionalText(const Json &object, const char *key) {
  const Json *v = member(object, key);
  if (!v) return std::nullopt;
  return textOf(*v, key);
}

bool readFlag(const Json &object, const char *key, bool fallback) {
  const Json *v = member(object, key);
  if (!v) return fallback;
  if (!v->is_boolean()) refuse(key, u"قيمة منطقية (true / false)");
  return v->get<bool>();
}

double readNumber(const Json &object, const char *key, double fallback) {
  const Json *v = member(object, key);
  if (!v) return fallback;
  if (!v->is_number()) refuse(key, u"رقماً");
  return v->get<double>();
}

// Truncated toward zero; a value beyond any sensible count is held at a billion, so a crafted
// file cannot overflow the integer.
qint64 readInteger(const Json &object, const char *key, qint64 fallback) {
  const Json *v = member(object, key);
  if (!v) return fallback;
  if (!v->is_number()) refuse(key, u"رقماً");
  if (v->is_number_integer()) return std::clamp<qint64>(v->get<qint64>(), -1'000'000'000, 1'000'000'000);
  const double d = v->get<double>();
  if (!std::isfinite(d)) return fallback;
  return static_cast<qint64>(std::trunc(std::clamp(d, -1e9, 1e9)));
}

const Json *readArray(const Json &object, const char *key) {
  const Json *v = member(object, key);
  if (!v) return nullptr;
  if (!v->is_array()) refuse(key, u"قائمة");
  return v;
}

QStringList readTextList(const Json &object, const char *key) {
  QStringList out;
  if (const Json *list = readArray(object, key))
    for (const Json &entry : *list) out.append(textOf(entry, key));
  return out;
}

Json textList(const QStringList &list) {
  Json out = Json::array();
  for (const QString &s : list) out.push_back(json::toStd(s));
  return out;
}

}  // namespace

namespace free_exam_ids {
qint64 nextMicros() {
  static qint64 last = 0;
  const qint64 now = Clock::now().toMSecsSinceEpoch() * 1000;
  last = std::max(now, last + 1);
  return last;
}
QString next(const QString &prefix) { return prefix + QString::number(nextMicros()); }
QString nowIso() { return Clock::isoLocal(Clock::now()); }
}  // namespace free_exam_ids

FreeExamSubItem FreeExamSubItem::fromJson(const Json &object) {
  FreeExamSubItem item;
  item.prompt = readText(object, "prompt");
  item.options = readTextList(object, "options");
  item.correctAnswer = readText(object, "correctAnswer");
  item.bracketWord = readText(object, "bracketWord");
  return item;
}

Json FreeExamSubItem::toJson() const {
  Json out = Json::object();
  out["prompt"] = json::toStd(prompt);
  out["options"] = textList(options);
  out["correctAnswer"] = json::toStd(correctAnswer);
  out["bracketWord"] = json::toStd(bracketWord);
  return out;
}

FreeExamBlock FreeExamBlock::fromJson(const Json &object) {
  FreeExamBlock block;
  block.type =
      FreeQuestionTypeX::fromName(readText(object, "type", QStringLiteral("mcq"))).value_or(FreeQuestionType::mcq);
  block.id = readText(object, "id", free_exam_ids::next(QStringLiteral("blk_")));
  block.title = readText(object, "title", FreeQuestionTypeX::defaultTitle(block.type));
  block.instructionAr = readText(object, "instructionAr");
  block.marks = readInteger(object, "marks", 0);
  block.wordBank = readTextList(object, "wordBank");
  block.bodyText = readText(object, "bodyText");
  if (const Json *items = readArray(object, "items"))
    for (const Json &entry : *items)
      if (entry.is_object()) block.items.append(FreeExamSubItem::fromJson(entry));
  block.matchRightItems = readTextList(object, "matchRightItems");
  block.writingLines = readInteger(object, "writingLines", 5);
  block.imageBase64 = readOptionalText(object, "imageBase64");
  block.modelAnswerNote = readText(object, "modelAnswerNote");
  return block;
}

Json FreeExamBlock::toJson() const {
  Json out = Json::object();
  out["id"] = json::toStd(id);
  out["type"] = json::toStd(FreeQuestionTypeX::name(type));
  out["title"] = json::toStd(title);
  out["instructionAr"] = json::toStd(instructionAr);
  out["marks"] = marks;
  out["wordBank"] = textList(wordBank);
  out["bodyText"] = json::toStd(bodyText);
  Json list = Json::array();
  for (const FreeExamSubItem &item : items) list.push_back(item.toJson());
  out["items"] = std::move(list);
  out["matchRightItems"] = textList(matchRightItems);
  out["writingLines"] = writingLines;
  if (imageBase64) out["imageBase64"] = json::toStd(*imageBase64);
  out["modelAnswerNote"] = json::toStd(modelAnswerNote);
  return out;
}

FreeExamBlock FreeExamBlock::copy(const std::optional<QString> &newId) const {
  FreeExamBlock out = *this;  // Qt's lists share until written: every later change detaches
  if (newId) out.id = *newId;
  return out;
}

FreeExamProject FreeExamProject::fromJson(const Json &object) {
  if (!object.is_object()) throw FreeExamFormatError(QStringLiteral(u"الملف لا يحوي كائن اختبار JSON"));
  FreeExamProject p;
  p.id = readText(object, "id", free_exam_ids::next(QStringLiteral("proj_")));
  p.projectName = readText(object, "projectName", QStringLiteral(u"اختبار مخصص"));
  p.updatedAtIso = readText(object, "updatedAtIso", free_exam_ids::nowIso());
  p.teacherName = readText(object, "teacherName");
  p.schoolOrCenterName = readText(object, "schoolOrCenterName");
  p.teacherPhone = readText(object, "teacherPhone");
  p.examTitle = readText(object, "examTitle", QStringLiteral("English Language Assessment"));
  p.gradeTitle = readText(object, "gradeTitle", QStringLiteral("6th Primary"));
  p.unitTitle = readText(object, "unitTitle", QStringLiteral("Unit 1"));
  p.termTitle = readText(object, "termTitle", QStringLiteral("First Term 2026 / 2027"));
  p.timeAllowed = readText(object, "timeAllowed", QStringLiteral("45 Minutes"));
  p.modelLetter = readText(object, "modelLetter");
  p.footerMessage = readText(object, "footerMessage");
  p.showTeacher = readFlag(object, "showTeacher", true);
  p.showSchoolName = readFlag(object, "showSchoolName", false);
  p.showMarks = readFlag(object, "showMarks", true);
  p.showStudentInfoBox = readFlag(object, "showStudentInfoBox", true);
  p.showLogo = readFlag(object, "showLogo", true);
  p.logoBase64 = readOptionalText(object, "logoBase64");
  p.colorTheme = FreeExamColorThemeX::fromName(readText(object, "colorTheme")).value_or(FreeExamColorTheme::royalNavy);
  p.fontStyle = FreeExamFontStyleX::fromName(readText(object, "fontStyle")).value_or(FreeExamFontStyle::tahomaClassic);
  const double scale = readNumber(object, "fontScale", 1.0);
  p.fontScale = std::isfinite(scale) ? std::clamp(scale, minFontScale, maxFontScale) : 1.0;
  if (const Json *blocks = readArray(object, "blocks"))
    for (const Json &entry : *blocks)
      if (entry.is_object()) p.blocks.append(FreeExamBlock::fromJson(entry));
  return p;
}

Json FreeExamProject::toJson() const {
  Json out = Json::object();
  out["schemaVersion"] = schemaVersion;
  const std::pair<const char *, const QString *> texts[] = {
      {"id", &id},
      {"projectName", &projectName},
      {"updatedAtIso", &updatedAtIso},
      {"teacherName", &teacherName},
      {"schoolOrCenterName", &schoolOrCenterName},
      {"teacherPhone", &teacherPhone},
      {"examTitle", &examTitle},
      {"gradeTitle", &gradeTitle},
      {"unitTitle", &unitTitle},
      {"termTitle", &termTitle},
      {"timeAllowed", &timeAllowed},
      {"modelLetter", &modelLetter},
      {"footerMessage", &footerMessage},
  };
  for (const auto &[key, value] : texts) out[key] = json::toStd(*value);
  out["showTeacher"] = showTeacher;
  out["showSchoolName"] = showSchoolName;
  out["showMarks"] = showMarks;
  out["showStudentInfoBox"] = showStudentInfoBox;
  out["showLogo"] = showLogo;
  if (logoBase64) out["logoBase64"] = json::toStd(*logoBase64);
  out["colorTheme"] = json::toStd(FreeExamColorThemeX::name(colorTheme));
  out["fontStyle"] = json::toStd(FreeExamFontStyleX::name(fontStyle));
  out["fontScale"] = fontScale;
  Json list = Json::array();
  for (const FreeExamBlock &block : blocks) list.push_back(block.toJson());
  out["blocks"] = std::move(list);
  return out;
}

FreeExamProject FreeExamProject::copy() const {
  FreeExamProject out = *this;
  out.updatedAtIso = free_exam_ids::nowIso();
  return out;
}

qint64 FreeExamProject::totalMarks() const {
  qint64 total = 0;
  for (const FreeExamBlock &block : blocks) total += block.marks;
  return total;
}
