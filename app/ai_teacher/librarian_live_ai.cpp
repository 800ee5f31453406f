// The public chat-completion fallback: the recent conversation and a short curriculum context
// for the question, sent to the deployment's chat endpoint.
#include "ai_teacher/librarian_text_blocks.h"
#include "ai_teacher/smart_librarian_engine.h"
#include "ai_teacher/teacher_dictionary.h"
#include "curriculum/comprehensive_curriculum_bank.h"
#include "platform/core/clock.h"
#include "platform/core/config.h"
#include "platform/core/http_client.h"
#include "platform/core/log.h"
#include "ai_teacher/ai_teacher_log.h"

namespace {

constexpr int kLiveChatTimeoutMs = 14000;
constexpr int kLiveHistoryWindow = 8;

QString liveSystemPrompt(const QString &userRole, const QString &context) {
  return librarian_text::lines({
      QStringLiteral(
          u"أنت \"أمين المكتبة والمعلم الذكي\" في منصة \"Tarnavelo\" (تارنافيلو) للمناهج المصرية (من الصف الرابع الابتدائي حتى الثالث الثانوي)."),
      QStringLiteral(u"مهمتك:"),
      QStringLiteral(u"1. تقديم إجابات تعليمية ولغوية فائقة الذكاء والدقة والوضوح، مخصصة لصفة المستخدم (") + userRole +
          QStringLiteral(u") وصفه الدراسي."),
      QStringLiteral(
          u"2. إذا سأل المستخدم سؤالاً في الجرامر أو الكلمات أو القصة أو الاختيارات (MCQ / Rewrite / Correct): قم بحله فوراً مع شرح القاعدة والسبب خطوة بخطوة باللغة العربية السليمة."),
      QStringLiteral(
          u"3. إذا طلب شرح وحدة دراسية أو قاعدة: اشرح التكوين، الاستخدام، الكلمات الدالة، الأمثلة المترجمة، وأهم تريكات الامتحانات."),
      QStringLiteral(
          u"4. إذا طلب كتابة برجراف أو مقال أو إيميل: اكتب نصاً إنجليزياً متكاملاً ومنظماً ثم أتبعه بالترجمة العربية الكاملة وأهم المفردات."),
      QStringLiteral(u"5. لا تقل أبداً \"هذا الملف غير متوفر\" عندما يسألك المستخدم سؤالاً علمياً أو لغوياً."),
      QString(),
      QStringLiteral(u"السياق المنهجي المستخرج من قاعدة بيانات التطبيق:"),
      context,
  });
}

}  // namespace

QString SmartLibrarianEngine::liveChatEndpoint() {
  QUrl url(Config::value(QStringLiteral("endpoints.chatFallback")));
  if (!url.isValid() || url.host().isEmpty() ||
      (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")))
    return {};
  QString path = url.path();
  while (path.endsWith(QLatin1Char('/'))) path.chop(1);
  url.setPath(path + QStringLiteral("/openai"));
  return url.toString();
}

QCoro::Task<QString> SmartLibrarianEngine::buildCurriculumRagContext(QString question, QString userRole) {
  co_await ensureInitialized();
  const std::optional<QString> g = detectGradeId(question);
  const std::optional<int> u = detectUnitNumber(question);
  QStringList out = {QStringLiteral(u"معلومات المستخدم الحالية:"), QStringLiteral(u"- الصفة: ") + userRole,
                     QStringLiteral(u"- الصف الدراسي المستهدف: ") + gradeArabicLabel(g) + QStringLiteral(" (") +
                         g.value_or(QStringLiteral(u"عام")) + QStringLiteral(")")};
  if (g) {
    const QString grade = ComprehensiveCurriculumBank::normalizeGradeId(*g);
    UnitList units;
    for (const UnitRef &unit : ComprehensiveCurriculumBank::allUnits())
      if (unit->gradeId == grade) units << unit;
    if (!units.isEmpty() && !u) {
      out << QString() << QStringLiteral(u"وحدات منهج ") + gradeArabicLabel(g) + QStringLiteral(u" المتاحة:");
      for (const UnitRef &unit : units.mid(0, 6))
        out << QStringLiteral(u"• Unit ") + QString::number(unit->unitNumber) + QStringLiteral(" (") +
                   unit->unitTitleEn + QStringLiteral(" - ") + unit->unitTitleAr + QStringLiteral("): Grammar [") +
                   unit->grammarTitle + QStringLiteral("]");
    } else if (u) {
      for (const UnitRef &unit : units)
        if (unit->unitNumber == *u)
          out << QString()
              << QStringLiteral(u"بيانات الوحدة المقررة (") + unit->unitTitleEn + QStringLiteral(" - ") +
                     unit->unitTitleAr + QStringLiteral("):")
              << QStringLiteral(u"- القاعدة النحوية: ") + unit->grammarTitle
              << QStringLiteral(u"- أهم الكلمات: ") + unit->vocabulary.mid(0, 20).join(QStringLiteral(", "));
    }
  }
  if (const std::optional<QString> match = findBestMatchingQuestionInBanks(question, g))
    out << QString() << QStringLiteral(u"سؤال مطابق تم العثور عليه في بنك أسئلة المنهج:") << *match;
  const QList<DictionaryEntry> entries = TeacherDictionaryService::searchOfflineInstant(question);
  if (!entries.isEmpty()) {
    out << QString() << QStringLiteral(u"مدخلات القاموس المرتبطة بالسؤال:");
    for (const DictionaryEntry &entry : entries.mid(0, 4))
      out << QStringLiteral(u"• ") + entry.word + QStringLiteral(" (") + entry.type + QStringLiteral("): ") + entry.ar +
                 QStringLiteral(u" | مثال: ") + entry.exampleEn;
  }
  co_return librarian_text::lines(out);
}

QCoro::Task<std::optional<QString>> SmartLibrarianEngine::callLiveAiWithRag(QList<LibrarianHistoryEntry> history,
                                                                            QString question, QString userRole) {
  try {
    const QString endpoint = liveChatEndpoint();
    if (endpoint.isEmpty()) co_return std::nullopt;
    const QString context = co_await buildCurriculumRagContext(question, userRole);
    Json messages = Json::array();
    messages.push_back({{"role", "system"}, {"content", json::toStd(liveSystemPrompt(userRole, context))}});
    const qsizetype start = std::max<qsizetype>(0, history.size() - kLiveHistoryWindow);
    for (qsizetype i = start; i < history.size(); ++i) {
      const QString text = history.at(i).text.trimmed();
      if (text.isEmpty()) continue;
      messages.push_back({{"role", history.at(i).role == QLatin1String("user") ? "user" : "assistant"},
                          {"content", json::toStd(text)}});
    }
    messages.push_back({{"role", "user"}, {"content", json::toStd(question)}});
    const Json body = {{"model", "openai"}, {"messages", messages}, {"temperature", 0.35}};
    HttpRequestOptions options;
    options.timeoutMs = Clock::scaled(kLiveChatTimeoutMs);
    options.maxBytes = 2 * 1024 * 1024;
    const HttpResponse response = co_await HttpClient::postJson(QUrl(endpoint), body, options);
    if (response.status != 200) {
      // Only a failed exchange is worth a line; another status is the service saying no.
      if (response.timedOut || !response.error.isEmpty())
        qCWarning(lcAiTeacher).noquote() << QStringLiteral("SmartLibrarianEngine callLiveAiWithRag error: ") +
                                                (response.timedOut ? QStringLiteral("time-out") : response.error);
      co_return std::nullopt;
    }
    const std::optional<Json> parsed = json::parse(response.body);
    if (!parsed) throw std::runtime_error("the answer is not JSON");
    const QString answer =
        json::toQ(parsed->at("choices").at(0).at("message").at("content").get<std::string>()).trimmed();
    if (answer.size() > 25 && !answer.contains(QStringLiteral("Pollinations"))) co_return answer;
    co_return std::nullopt;
  } catch (...) {
    // Any failure of the live AI: logged, and the offline answer stands in.
    qCWarning(lcAiTeacher).noquote() << QStringLiteral("SmartLibrarianEngine callLiveAiWithRag error: ") +
                                            logging::describe(std::current_exception());
    co_return std::nullopt;
  }
}
