#include "assignments/bank_question_extraction.h"

#include <QRegularExpression>
#include <stdexcept>

#include "platform/core/clock.h"
#include "assignments/assignments_log.h"

namespace {
const char *const kExtractionRequest =
    "استخرج من النص الإنجليزي التالي 4 أسئلة اختيار من متعدد (MCQ) و 2 سؤال إعادة صياغة (Rewrite) بصيغة JSON فقط:\n"
    "{\n"
    "  \"questions\": [\n"
    "    {\n"
    "      \"kind\": \"mcq\",\n"
    "      \"prompt\": \"English question with .... blank\",\n"
    "      \"options\": [\"opt1\", \"opt2\", \"opt3\", \"opt4\"],\n"
    "      \"answer\": \"exact correct option\",\n"
    "      \"notes_ar\": \"شرح عربي مختصر\"\n"
    "    },\n"
    "    {\n"
    "      \"kind\": \"rewrite\",\n"
    "      \"prompt\": \"Original sentence. (Bracket cue)\",\n"
    "      \"options\": [],\n"
    "      \"answer\": \"Rewritten sentence\",\n"
    "      \"notes_ar\": \"القاعدة بالعربية\"\n"
    "    }\n"
    "  ]\n"
    "}\n"
    "بدون أي نص خارج JSON وبدون إيموجي.\n"
    "النص:\n";

// The question an item makes when it is whole: its texts given as texts, and for a choice
// question two or more distinct options with the answer one of them; the flaw otherwise.
std::optional<AiItemFlaw> takeWhole(CustomTeacherQuestion &q, const Json &item) {
  for (const char *key : {"prompt", "answer", "notes_ar"})
    if (const auto flaw = ai_answer_items::text(item, key).flaw) return flaw;
  q.prompt = ai_answer_items::text(item, "prompt").text.trimmed();
  q.answer = ai_answer_items::text(item, "answer").text.trimmed();
  q.notesAr = ai_answer_items::text(item, "notes_ar").text.trimmed();
  if (q.prompt.isEmpty() || q.answer.isEmpty()) return AiItemFlaw::incomplete;
  const auto options = item.find("options");
  if (options != item.end() && !options->is_null()) {
    if (!options->is_array()) throw std::runtime_error("options is not a list");
    const std::optional<QStringList> texts = ai_answer_items::texts(*options);
    if (!texts) return AiItemFlaw::notText;
    q.options = *texts;
  }
  if (q.kind == CustomQuestionKind::mcq) {
    if (const auto flaw = ai_answer_items::optionsFlaw(q.options, 2)) return flaw;
    const std::optional<qsizetype> key = ai_answer_items::keyIndex(q.options, q.answer);
    if (!key) return AiItemFlaw::keyNotAnOption;
    q.answer = q.options.at(*key).trimmed();
  }
  return std::nullopt;
}
}  // namespace

namespace bank_question_extraction {
QString prompt(const QString &pastedText) {
  return QString::fromUtf8(kExtractionRequest) + pastedText + QLatin1Char('\n');
}

Json generationConfig() { return Json{{"temperature", 0.3}, {"responseMimeType", "application/json"}}; }

QStringList models() { return {QStringLiteral("gemini-2.5-flash"), QStringLiteral("gemini-2.0-flash")}; }

QList<CustomTeacherQuestion> parseAnswer(const std::optional<QString> &answer, const QDateTime &now,
                                         AiLeftOut *leftOut) {
  AiLeftOut counted;
  if (leftOut) *leftOut = {};
  if (!answer || answer->trimmed().isEmpty()) return {};
  const QString trimmed = answer->trimmed();
  static const QRegularExpression object(QStringLiteral("\\{[\\s\\S]*\\}"));
  const QRegularExpressionMatch match = object.match(trimmed);
  const QString body = match.hasMatch() ? match.captured(0) : trimmed;
  QList<CustomTeacherQuestion> questions;
  try {
    const std::optional<Json> parsed = json::parse(body);
    if (!parsed || !parsed->is_object()) throw std::runtime_error("the answer is not an object");
    const auto list = parsed->find("questions");
    if (list == parsed->end() || list->is_null()) return {};
    if (!list->is_array()) throw std::runtime_error("questions is not a list");
    const QString stamp = QString::number(now.toMSecsSinceEpoch());
    const QString createdAt = Clock::isoLocal(now);
    for (int i = 0; i < static_cast<int>(list->size()); ++i) {
      const Json &item = (*list)[i];
      if (!item.is_object()) continue;
      CustomTeacherQuestion q;
      const auto kind = item.find("kind");
      q.kind = kind != item.end() && kind->is_string() && kind->get<std::string>() == "rewrite"
                   ? CustomQuestionKind::rewrite
                   : CustomQuestionKind::mcq;
      if (const std::optional<AiItemFlaw> flaw = takeWhole(q, item)) {
        counted.add(*flaw);
        continue;
      }
      q.id = QStringLiteral("ai_q_") + stamp + QLatin1Char('_') + QString::number(i);
      q.gradeLabel = QStringLiteral(u"بنك المعلم");
      q.unitTag = QStringLiteral(u"مستخرج بالذكاء الاصطناعي");
      q.createdAtIso = createdAt;
      questions << q;
    }
  } catch (const std::exception &error) {
    // The whole answer is refused: nothing of it was left out item by item.
    qCWarning(lcAssignments).noquote() << "CustomTeacherBankService.extractFromTextWithAi error:"
                                       << QString::fromUtf8(error.what());
    return {};
  }
  if (leftOut) *leftOut = counted;
  return questions;
}
}  // namespace bank_question_extraction
