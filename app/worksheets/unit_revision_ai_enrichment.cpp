// The AI revision capsule of UnitRevisionDataLoader: the request, the reply's JSON, the capsule
// stored per grade and unit, and its merge into a sheet.
#include "worksheets/unit_revision_data_loader.h"

#include "worksheets/worksheets_log.h"
#include "platform/core/preferences.h"
#include "worksheets/worksheets_preference_keys.h"
#include "services/gemini_proxy_service.h"

namespace {

// These caps bound the prompt: aiPrompt sends at most 15 words and 4 grammar points, taken from
// the top of the sheet's lists.
constexpr int kPromptWords = 15;
constexpr int kPromptGrammar = 4;

// A list member's elements as trimmed texts, empty ones dropped. Nothing when the member is
// there but not a list.
std::optional<QStringList> textList(const Json &payload, const char *key) {
  // A missing key is a valid empty list, while a null or a plain text under the key gives nothing,
  // which makes mergeAiPayload reject the whole payload.
  const auto it = payload.find(key);
  if (it == payload.end()) return QStringList{};
  if (!it->is_array()) return std::nullopt;
  QStringList out;
  for (const Json &element : *it) {
    const QString text = json::asText(element).trimmed();
    if (!text.isEmpty()) out << text;
  }
  return out;
}

// Here, unlike in textList, null counts as missing. A text that is present but blank comes back
// empty, without the fallback.
QString memberText(const Json &object, const char *key, const QString &whenMissing) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return whenMissing;
  return json::asText(*it).trimmed();
}

QList<RevisionGrammarPoint> trapsOf(const Json &payload) {
  QList<RevisionGrammarPoint> traps;
  const auto it = payload.find("exam_traps");
  // Traps are read leniently: a member that is not a list means no traps, and a bad element is
  // skipped alone. A trap needs an explanation to be kept; its title has a fallback and its
  // example may be empty.
  if (it == payload.end() || !it->is_array()) return traps;
  for (const Json &element : *it) {
    if (!element.is_object()) continue;
    RevisionGrammarPoint trap{memberText(element, "title", QStringLiteral(u"فخ امتحاني")).trimmed(),
                              memberText(element, "explanation", {}), memberText(element, "example", {}), true};
    if (!trap.explanation.isEmpty()) traps << trap;
  }
  return traps;
}

// The reply's object: the span from its first "{" to its last "}" when it has one, so prose or
// code fences around the object do not matter.
std::optional<Json> replyObject(const QString &reply) {
  const QString text = reply.trimmed();
  const qsizetype open = text.indexOf(QLatin1Char('{'));
  const qsizetype close = text.lastIndexOf(QLatin1Char('}'));
  // For a reply such as: Here it is {"writing_tips": []} Good luck, only the braces and what lies
  // between them are parsed. Without a pair of braces the whole text is tried, and it fails the
  // object test below.
  const QString span = open >= 0 && close > open ? text.mid(open, close - open + 1) : text;
  auto parsed = json::parse(span);
  if (!parsed || !parsed->is_object()) return std::nullopt;
  return parsed;
}

// The keys here are the ones textList and trapsOf read back, so renaming one means changing both
// sides. The values are instructions to the model, written in the place of the content it is to
// supply.
Json promptSample() {
  Json trap = Json::object();
  trap["title"] = "عنوان الفخ الامتحاني باختصار";
  trap["explanation"] = "شرح السبب بالعربية بوضوح في سطر واحد";
  trap["example"] = "English example sentence demonstrating the trap";
  Json sample = Json::object();
  sample["confusable_notes"] = Json::array(
      {"3 إلى 4 نقاط فروق لغوية قصيرة ومحددة (مثل: make vs do / another vs other) مناسبة للوحدة ومشروحة بالعربية باختصار"});
  sample["exam_traps"] = Json::array({trap});
  sample["writing_tips"] = Json::array({"2 نصيحتان عمليتان للبرجراف أو مقال هذه الوحدة مع عبارات ربط مقترحة"});
  return sample;
}

// The request is built outside the coroutine: the compiler mishandles string literals in
// coroutine bodies.
Json requestContents(const QString &prompt) {
  Json part = Json::object();
  part["text"] = json::toStd(prompt);
  Json turn = Json::object();
  turn["role"] = "user";
  turn["parts"] = Json::array({part});
  return Json::array({turn});
}

Json requestConfig() {
  Json config = Json::object();
  // A low temperature keeps the answers close to one another, and the MIME type asks the model for
  // bare JSON; replyObject still copes with text around it.
  config["temperature"] = 0.35;
  config["responseMimeType"] = "application/json";
  return config;
}

const QStringList kModels = {QStringLiteral("gemini-2.5-flash"), QStringLiteral("gemini-2.0-flash")};

// Needed besides a successful merge: an empty object merges without complaint and returns the
// sheet's own lists, which would pass for an enrichment.
bool hasContent(const Json &payload) {
  return !textList(payload, "confusable_notes").value_or(QStringList{}).isEmpty() ||
         !textList(payload, "writing_tips").value_or(QStringList{}).isEmpty() || !trapsOf(payload).isEmpty();
}

void logUnusable() {
  qCWarning(lcWorksheets).noquote() << "UnitRevisionDataLoader.enrichWithAi error:"
                                    << QStringLiteral("the answer held no usable capsule");
}

// Only a capsule that merges and holds something is kept: a malformed or empty answer must not
// replace the capsule stored before it.
std::optional<UnitRevisionSheetModel> capsuleFrom(const UnitRevisionSheetModel &sheet, const QString &reply) {
  const std::optional<Json> payload = replyObject(reply);
  if (!payload) return std::nullopt;
  std::optional<UnitRevisionSheetModel> merged = UnitRevisionDataLoader::mergeAiPayload(sheet, *payload);
  if (!merged || !hasContent(*payload)) {
    logUnusable();
    return std::nullopt;
  }
  // The parsed payload is stored, not the merged sheet, so that applyCachedAiEnrichment can merge
  // it into a sheet loaded afresh. Any prose around the object is already gone, so the stored text
  // parses directly.
  Preferences::setString(UnitRevisionDataLoader::aiCacheKey(sheet.gradeId, sheet.unitNumber), json::dumpText(*payload));
  return merged;
}

}  // namespace

// Writing and reading share this key, with p4 and unit 3 giving p4_u3 as its variable part.
// Changing the form leaves the capsules already stored out of reach.
QString UnitRevisionDataLoader::aiCacheKey(const QString &gradeId, int unitNumber) {
  return worksheets_preferences::aiCapsule.storedKey(gradeId + QStringLiteral("_u") + QString::number(unitNumber));
}

QString UnitRevisionDataLoader::aiPrompt(const UnitRevisionSheetModel &sheet) {
  QStringList words;
  for (const RevisionVocabRow &row : sheet.vocabRows.mid(0, kPromptWords))
    words << row.word + QStringLiteral(" (") + row.meaningAr + QStringLiteral(")");
  QStringList grammar;
  for (const RevisionGrammarPoint &point : sheet.grammarPoints.mid(0, kPromptGrammar)) grammar << point.explanation;
  return QStringLiteral(
             u"أنت خبير مناهج اللغة الإنجليزية المصرية. أنشئ \"كبسولة مراجعة مركزة\" لهذه الوحدة بصيغة JSON فقط بدون أي نص خارج الـ JSON:\n") +
         QStringLiteral(u"الصف: ") + sheet.gradeTitle + QStringLiteral(u"\nالوحدة: ") + sheet.unitTitle +
         QStringLiteral(u"\nأهم الكلمات: ") + words.join(QStringLiteral(", ")) + QStringLiteral(u"\nالقواعد: ") +
         grammar.join(QStringLiteral(" | ")) + QStringLiteral(u"\n\nأعد JSON بهذه المفاتيح بالضبط:\n") +
         json::dumpText(promptSample(), 2) + QStringLiteral(u"\nممنوع استخدام الإيموجي تماماً.\n");
}

// Notes and tips replace the sheet's own lists unless the payload's list is empty, while traps are
// added after the existing grammar points. Nothing is returned when either text list is malformed,
// so a payload is never half applied.
std::optional<UnitRevisionSheetModel> UnitRevisionDataLoader::mergeAiPayload(const UnitRevisionSheetModel &sheet,
                                                                             const Json &payload) {
  const std::optional<QStringList> notes = textList(payload, "confusable_notes");
  const std::optional<QStringList> tips = textList(payload, "writing_tips");
  if (!notes || !tips) return std::nullopt;
  QList<RevisionGrammarPoint> points = sheet.grammarPoints;
  for (const RevisionGrammarPoint &trap : trapsOf(payload)) {
    // The search runs over the growing list, so it also catches a title repeated within the
    // payload. With 5 points and 3 traps, one of them known, 7 remain; merging the same capsule
    // again adds nothing.
    const bool known = std::any_of(points.cbegin(), points.cend(),
                                   [&](const RevisionGrammarPoint &p) { return p.title == trap.title; });
    if (!known) points << trap;
  }
  return sheet.copyWith({.grammarPoints = points,
                         .confusableNotes = notes->isEmpty() ? sheet.confusableNotes : *notes,
                         .writingTips = tips->isEmpty() ? sheet.writingTips : *tips});
}

// Enrichment is optional here: with no capsule, a refused one or one that does not parse or merge,
// the sheet comes back as it was passed in.
UnitRevisionSheetModel UnitRevisionDataLoader::applyCachedAiEnrichment(const UnitRevisionSheetModel &sheet) {
  const QString stored = Preferences::getString(aiCacheKey(sheet.gradeId, sheet.unitNumber), QString());
  if (stored.isEmpty()) return sheet;
  // A capsule stored before answers were bounded may be more than the sheet can lay out: it stays
  // stored, unused.
  if (const QString refusal = ai_answer_bounds::refusal(stored, aiAnswerBounds); !refusal.isEmpty()) {
    qCWarning(lcWorksheets).noquote() << "UnitRevisionDataLoader.applyCachedAiEnrichment error:" << refusal;
    return sheet;
  }
  const auto payload = json::parse(stored);
  if (!payload || !payload->is_object()) return sheet;
  return mergeAiPayload(sheet, *payload).value_or(sheet);
}

// The sheet is taken by value so that the coroutine's frame holds it while the request is pending;
// the lambda below refers to that copy when it merges the reply. The reply is held to the same
// aiAnswerBounds as a stored capsule.
QCoro::Task<AiReading<UnitRevisionSheetModel>> UnitRevisionDataLoader::enrichWithAi(UnitRevisionSheetModel sheet) {
  // Named locals, not temporaries, cross the suspension: the compiler mishandles temporaries
  // built inside a co_await expression.
  const Json contents = requestContents(aiPrompt(sheet));
  GeminiRequestOptions options;
  options.generationConfig = requestConfig();
  const GeminiReply reply = co_await GeminiProxyService::ask(contents, kModels, options);
  co_return ai_answer_bounds::read<UnitRevisionSheetModel>(
      reply, aiAnswerBounds, [&sheet](const QString &text) { return capsuleFrom(sheet, text); });
}
