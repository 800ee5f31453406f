#include "assignments/custom_teacher_bank_service.h"

#include "assignments/bank_question_extraction.h"
#include "assignments/stored_record_list.h"
#include "platform/core/arabic_count.h"
#include "platform/core/clock.h"
#include "services/device_state_scope.h"
#include "services/gemini_proxy_service.h"
#include "assignments/assignments_preference_keys.h"

const QString CustomTeacherBankService::storageKey = assignments_preferences::questionBank.name();

QString StoredBank::keptAsideNotice() const { return keptAside ? noticeText() : QString(); }

QString StoredBank::noticeText() {
  return QStringLiteral(
      u"تعذرت قراءة بنك أسئلتك المحفوظ على هذا الجهاز كله أو بعضه؛ حُفظت نسخته جانباً كما هي ولم تُحذف.");
}

StoredBank CustomTeacherBankService::readBank() {
  const stored_record_list::Read read =
      stored_record_list::load({assignments_preferences::questionBank.storedKey(),
                                QStringLiteral("CustomTeacherBankService"), StoredBank::noticeText()},
                               [](const Json &item) { CustomTeacherQuestion::fromJson(item); });
  StoredBank bank;
  bank.keptAside = read.keptAside;
  for (const Json &item : read.records) bank.questions << CustomTeacherQuestion::fromJson(item);
  return bank;
}

QCoro::Task<QList<CustomTeacherQuestion>> CustomTeacherBankService::loadQuestions() { co_return readBank().questions; }

QCoro::Task<> CustomTeacherBankService::saveQuestions(QList<CustomTeacherQuestion> questions) {
  readBank();  // an unreadable stored text goes aside before it is replaced
  Json list = Json::array();
  for (const CustomTeacherQuestion &q : questions) list.push_back(q.toJson());
  stored_record_list::save(assignments_preferences::questionBank.storedKey(), list);
  co_return;
}

QCoro::Task<BankExtraction> CustomTeacherBankService::extractFromTextWithAi(QString text) {
  const Json contents = Json::array(
      {Json{{"role", "user"},
            {"parts", Json::array({Json{{"text", json::toStd(bank_question_extraction::prompt(text))}}})}}});
  GeminiRequestOptions options;
  options.generationConfig = bank_question_extraction::generationConfig();
  const GeminiReply reply = co_await GeminiProxyService::ask(contents, bank_question_extraction::models(), options);
  co_return readExtraction(reply, Clock::now());
}

BankExtraction CustomTeacherBankService::readExtraction(const GeminiReply &reply, const QDateTime &now) {
  return ai_answer_bounds::read<QList<CustomTeacherQuestion>>(
      reply, bank_question_extraction::kAnswerBounds, [&now](const QString &text, AiLeftOut &leftOut) {
        return bank_question_extraction::parseAnswer(text, now, &leftOut);
      });
}

QString CustomTeacherBankService::fullRefusal(qsizetype stored, qsizetype adding) {
  if (stored + adding <= mostQuestions) return {};
  return QStringLiteral(u"بنكك الخاص يحوي %1، وأكثر ما يتسع له %2، فلم يُضف %3. احذف بعض الأسئلة ثم حاول مرة أخرى.")
      .arg(arabicCount(stored, arabic_nouns::question), arabicCount(mostQuestions, arabic_nouns::question),
           arabicCount(adding, arabic_nouns::question));
}
