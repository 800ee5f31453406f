/*
 * Runs whole questions through AiTeacherService and checks which route answers and what the asker
 * reads. The fixture's helpers put a question at the end of a conversation, run the service task
 * to its end and hand back the text together with the notice that tells of a failed AI. Exam
 * requests are answered offline at once. Other questions go to the proxy first, then to file
 * matches, the public chat or the offline expert, each step taken when the one before it gave
 * nothing usable. Fake endpoints count and keep the requests, so a test can also prove that a
 * service was not asked. The later tests call the cleaning, file matching and public chat
 * functions directly.
 */
#include <functional>
#include <utility>

#include "ai_teacher_fixture.h"
#include "platform/core/config.h"
#include "support/fake_ai_proxy.h"

using ai_fixture::AiTeacherTest;

namespace {

AiChatMessage said(const QString &text, bool isUser) { return AiChatMessage{text, isUser, {}, false}; }

// The title doubles as the id, so files in one catalogue need different titles. Term and author
// stay blank unless given, and a blank author or term is a case of its own for matching and
// listing.
Post file(const QString &title, const QString &gradeId, const QString &kind = QStringLiteral(u"مذكرات"),
          const QString &term = QString(), const QString &author = QString()) {
  Post post;
  post.id = title;
  post.title = title;
  post.kind = kind;
  post.term = term;
  post.author = author;
  // The grade is copied from the library's own list, so its other fields are the real ones. An id
  // that the list does not hold leaves post.grade unset, and the post then belongs to no grade.
  for (const GradeDef &grade : libraryGrades())
    if (grade.gradeId == gradeId) post.grade = grade;
  return post;
}

class RoutingTest : public AiTeacherTest {
 protected:
  // The AI proxy and the public chat service on loopback; both names stay in the settings.
  void pointAtFakes(FakeAiProxy &proxy, FakeHttpEndpoint &chat) {
    // Both addresses come from the running fakes, so the proxy and the chat must exist before this
    // is called and must outlive the questions asked. The client tag is the one the fake proxy
    // itself publishes.
    Config::setForTesting(Json{{"endpoints",
                                {{"aiProxy", json::toStd(proxy.endpoint().url().toString())},
                                 {"chatFallback", json::toStd(chat.url().toString())}}},
                               {"ai", {{"clientTag", FakeAiProxy::clientTag}}}});
  }
  // The history is taken by value because the question is appended to it before the call. The
  // service also gets the question as an argument of its own, which is why a request to the proxy
  // can carry it twice.
  AiTeacherAnswer answer(const QString &question, QList<AiChatMessage> history = {}, PostList files = {}) {
    history << said(question, true);
    return runTask(AiTeacherService::askAi(std::nullopt, std::nullopt, history, std::move(files), question,
                                           QStringLiteral(u"طالب")));
  }
  // For routes where no AI failure may be reported: a notice fails the test but the text is still
  // returned, so the caller's checks run too. Tests that expect a notice use answer() instead.
  QString ask(const QString &question, QList<AiChatMessage> history = {}, PostList files = {}) {
    const AiTeacherAnswer given = answer(question, std::move(history), std::move(files));
    EXPECT_TRUE(given.notice.isEmpty()) << given.notice.toStdString();
    return given.text;
  }
};

}  // namespace

TEST_F(RoutingTest, ExamRequestsAreAnsweredOfflineWithoutAnyService) {
  FakeAiProxy proxy;
  FakeHttpEndpoint chat;
  pointAtFakes(proxy, chat);
  // The proxy is given a good answer, so if the exam request were sent there the text would differ
  // and the count below would not be 0.
  proxy.answerText(QStringLiteral("from the proxy"));
  const QString answer = ask(QStringLiteral(u"اعملي امتحان على الوحدة الأولى بمواصفات الوزارة"));
  EXPECT_TRUE(answer.startsWith(QStringLiteral(u"أهلاً بك يا أستاذنا الفاضل!"))) << answer.toStdString();
  // The heading must be followed directly by a rule of 31 box-drawing characters (U+2500); a
  // change in the length or the character of that rule fails here.
  EXPECT_TRUE(
      answer.contains(QStringLiteral(u"ورقة الامتحان للطلاب (Student Exam Paper):\n") + QString(31, QChar(0x2500))));
  EXPECT_TRUE(answer.endsWith(QStringLiteral("\n\n")));  // a student's exam ends after the marking scheme
  EXPECT_EQ(proxy.requestCount(), 0);
  EXPECT_TRUE(chat.requests().isEmpty());

  // The role is read from a shared notifier and not from the role label passed to askAi, so
  // setting it here is what changes the ending. A teacher's exam closes with an extra sentence
  // about printing the paper under their name and school.
  UserRoleService::currentRoleNotifier().set(UserRole::teacher);
  EXPECT_TRUE(
      ask(QStringLiteral(u"اعمل امتحان على الوحدة الثالثة")).endsWith(QStringLiteral(u"وطباعة الورقة باسمك ومدرستك!")));
}

// An exam request that names no stage is built for "p4", whatever grade the asker chose; one
// that names a stage keeps it.
TEST_F(RoutingTest, AnExamThatNamesNoStageIsTheDefaultGradesWhateverTheAskersGrade) {
  const QString prep2 = QStringLiteral(u"إليك نموذج امتحان متكامل لـ (الصف الثاني الإعدادي");
  const QString p6 = QStringLiteral(u"إليك نموذج امتحان متكامل لـ (الصف السادس الابتدائي");
  const QString unnamed = QStringLiteral(u"اعملي امتحان على الوحدة الأولى بمواصفات الوزارة");
  // The answer is taken before any grade is preferred and serves as the yardstick. Comparing whole
  // texts also needs the exam to be built the same way each time for the same request.
  const QString fallback = ask(unnamed);
  preferGrade(QStringLiteral("m2"));
  EXPECT_EQ(ask(unnamed), fallback);
  // Without this check the equality above could hold because both exams were for the second
  // preparatory grade, the very grade that was preferred.
  EXPECT_FALSE(fallback.contains(prep2));
  EXPECT_TRUE(ask(QStringLiteral(u"اعمل امتحان للصف الثاني الإعدادي")).contains(prep2)) << "a named stage wins";
  EXPECT_TRUE(ask(QStringLiteral(u"اعمل امتحان للصف السادس الابتدائي")).contains(p6));
}

TEST_F(RoutingTest, TheProxyAnswersWithTheRecentConversationAndIsCleaned) {
  FakeAiProxy proxy;
  FakeHttpEndpoint chat;
  pointAtFakes(proxy, chat);
  // The fence with its language word and the bold marks must all be gone from the result, which
  // leaves just the two words.
  proxy.answerText(QStringLiteral("```markdown\n**Present Perfect**\n```"));
  QList<AiChatMessage> history = {AiChatMessage{QStringLiteral("choose a role"), false, {}, true}};
  // Even numbers are the user's and odd ones the model's, so m5, the oldest message that is still
  // sent, must arrive with the role "model".
  for (int i = 0; i < 10; ++i) history << said(QStringLiteral("m%1").arg(i), i % 2 == 0);
  EXPECT_EQ(ask(QStringLiteral("what is the present perfect"), history), QStringLiteral("Present Perfect"));

  // The body is kept in a named value because contents below is a reference into it.
  const Json body = *proxy.lastBody();
  const Json &contents = body.at("contents");
  // Twelve messages go in: the role choice, m0 to m9 and the question that answer() appends. The
  // last six are m5 to m9 and the question, at places 0 to 5, and the question sent once more
  // takes place 6.
  ASSERT_EQ(contents.size(), 7u);  // the last six messages (the question among them) and the question
  EXPECT_EQ(contents.at(0).at("parts").at(0).at("text"), "m5");
  EXPECT_EQ(contents.at(0).at("role"), "model");
  EXPECT_EQ(contents.at(6).at("role"), "user");
  EXPECT_EQ(contents.at(6).at("parts").at(0).at("text"), "what is the present perfect");
  EXPECT_EQ(body.at("models").at(0), "gemini-3.5-flash-lite");
  EXPECT_EQ(body.at("generationConfig").at("maxOutputTokens"), 2048);
  const std::string instruction = body.at("system_instruction").at("parts").at(0).at("text");
  // The role label given to askAi must reach the model inside the system instruction, in brackets.
  EXPECT_NE(instruction.find("(طالب)"), std::string::npos);
  EXPECT_NE(instruction.find("المستخدم يسأل سؤالاً تعليمياً"), std::string::npos);
  EXPECT_TRUE(chat.requests().isEmpty());
}

// Walks down the routes in order with a proxy that fails throughout, so each part changes just the
// files, the question or the chat's reply to reach the next route.
TEST_F(RoutingTest, EachFailingRouteFallsToTheNext) {
  FakeAiProxy proxy;
  FakeHttpEndpoint chat;
  pointAtFakes(proxy, chat);
  proxy.answerText(QStringLiteral("   \n  "));  // white space is no answer
  // The notice is built by the service's own function from the reason for an empty answer, so the
  // checks below compare the full wording and not just its start.
  const QString proxyFailed =
      AiTeacherService::aiFailureNotice(QStringLiteral(u"أرسلت خدمة الذكاء الاصطناعي رداً فارغاً."));
  const PostList files = {file(QStringLiteral(u"مذكرة مراجعة الوحدة الأولى"), "m2", QStringLiteral(u"مراجعات"), {},
                               QStringLiteral(u"أ. سامي"))};

  // Files matched: the offline list of files, after the word that the AI did not answer.
  const AiTeacherAnswer listed = answer(QStringLiteral(u"عاوز مذكرة مراجعة"), {}, files);
  EXPECT_EQ(listed.notice, proxyFailed);
  EXPECT_EQ(
      listed.text,
      QStringLiteral(
          u"أهلاً بك! بحثت لك في مكتبتنا ووجدت هذه الملفات المطابقة تماماً لطلبك:\n\n• مذكرة مراجعة الوحدة الأولى (إعداد: أ. سامي)\n\nيمكنك الضغط مباشرة على بطاقة أي مذكرة بالأسفل لمعاينتها أو تحميلها PDF فوراً."));
  // Files asked for, none matched: the not-available answer.
  EXPECT_TRUE(
      answer(QStringLiteral(u"عاوز مذكرة مراجعة")).text.startsWith(QStringLiteral(u"بحثت لك في المكتبة عن هذا الملف")));

  // No files: the public chat with the curriculum context, its answer cleaned; an AI answered.
  chat.respondJson(
      QStringLiteral("/openai"),
      Json{{"choices", {{{"message", {{"content", "**A long enough answer from the chat service.**"}}}}}}});
  // Going through ask() also checks that the notice is empty: once the public chat has answered,
  // the proxy's failure is not mentioned.
  EXPECT_EQ(ask(QStringLiteral("hello there teacher")), QStringLiteral("A long enough answer from the chat service."));
  const Json sent = *json::parse(chat.lastRequest(QStringLiteral("/openai"))->body);
  EXPECT_EQ(sent.at("model"), "openai");
  EXPECT_EQ(sent.at("messages").at(0).at("role"), "system");
  // The question has to be the last message, after the system context and the history, since that
  // is the turn the chat is to answer.
  EXPECT_EQ(sent.at("messages").back().at("content"), "hello there teacher");

  // A short answer, or one naming the service, is no answer either: the offline expert answers
  // under the notice.
  for (const char *reply : {"too short", "A long answer that mentions Pollinations by name."}) {
    chat.respondJson(QStringLiteral("/openai"), Json{{"choices", {{{"message", {{"content", reply}}}}}}});
    const AiTeacherAnswer given = answer(QStringLiteral("hello there teacher"));
    EXPECT_TRUE(given.text.startsWith(QStringLiteral(u"🤖 أهلاً بك!"))) << reply;
    // Just the opening is compared, so the reason that follows it is left open here.
    EXPECT_TRUE(given.notice.startsWith(QStringLiteral(u"⚠️ لم يُجب الذكاء الاصطناعي عن سؤالك: "))) << reply;
  }
  // Unit, grammar and meaning questions skip the public chat; the curriculum answers them.
  const qsizetype before = chat.requests().size();
  const AiTeacherAnswer meaning = answer(QStringLiteral(u"ما معنى كلمة ambitious"));
  EXPECT_TRUE(meaning.text.contains(QStringLiteral(u"طموح")));
  // The chat was skipped, so the reason is still the proxy's own.
  EXPECT_EQ(meaning.notice, proxyFailed);
  EXPECT_EQ(chat.requests().size(), before);
}

// An AI that answers with something other than an answer is said to have failed, and why, above
// the offline answer, which always follows.
TEST_F(RoutingTest, AnAiFailureIsSaidAboveTheOfflineAnswer) {
  // Each row holds a label for the failure messages, a function that sets the proxy's reply, and
  // the reason the user must read. Different faults may share one reason: a 500 page and a
  // redirect both count as a breakdown, while cut JSON, an HTML page sent as a success and JSON
  // with no usable text all count as unreadable.
  const struct {
    const char *name;
    std::function<void(FakeAiProxy &)> answer;
    const char16_t *reason;
  } failures[] = {
      {"cut JSON", [](FakeAiProxy &p) { p.answerRaw(R"({"candidates": [{"content": {"parts": [{"te)"); },
       u"وصل من خدمة الذكاء الاصطناعي رد غير مفهوم لا يمكن قراءته."},
      {"a failure page",
       [](FakeAiProxy &p) {
         // The status decides here: the same kind of page sent as a success is reported as
         // unreadable and not as a breakdown.
         p.answerRaw("<!DOCTYPE html><html><body><h1>500 Internal Server Error</h1></body></html>", 500);
       },
       u"خدمة الذكاء الاصطناعي بها عطل الآن ولم ترسل إجابة."},
      {"a redirect", [](FakeAiProxy &p) { p.answerRaw("<html>Moved</html>", 302); },
       u"خدمة الذكاء الاصطناعي بها عطل الآن ولم ترسل إجابة."},
      {"an HTML page as 200", [](FakeAiProxy &p) { p.answerRaw("<html><body>Sign in</body></html>"); },
       u"وصل من خدمة الذكاء الاصطناعي رد غير مفهوم لا يمكن قراءته."},
      {"no text",
       [](FakeAiProxy &p) {
         // This is valid JSON with an empty list of candidates, so reading the first candidate
         // without checking the size would fail.
         p.answerJson(Json{{"candidates", Json::array()}});
       },
       u"وصل من خدمة الذكاء الاصطناعي رد غير مفهوم لا يمكن قراءته."},
      {"white space", [](FakeAiProxy &p) { p.answerText(QStringLiteral("  \n ")); },
       u"أرسلت خدمة الذكاء الاصطناعي رداً فارغاً."},
      // A number where the model's words belong is no answer, never the answer "42".
      {"a number for the text",
       [](FakeAiProxy &p) {
         p.answerJson(Json{{"text", 42}});
       },
       u"وصل من خدمة الذكاء الاصطناعي رد غير مفهوم لا يمكن قراءته."},
  };
  for (const auto &f : failures) {
    // A new proxy for each row starts its request count at 0 and carries no reply over from the
    // row before.
    FakeAiProxy proxy;
    f.answer(proxy);
    const QString reason = QString::fromUtf16(f.reason);
    // The notice is spelled out in full here instead of being taken from aiFailureNotice, so a
    // change to its wording shows up in this test.
    const QString notice = QStringLiteral(u"⚠️ لم يُجب الذكاء الاصطناعي عن سؤالك: ") + reason +
                           QStringLiteral(u" وهذه إجابة من المنهج المحفوظ على جهازك:");
    // A question the curriculum has no answer for: the expert's general help, never nothing.
    const AiTeacherAnswer other = answer(QStringLiteral("is this journey long"));
    // Exactly one request means that a failed call is not tried again, whatever the kind of
    // failure.
    EXPECT_EQ(proxy.requestCount(), 1) << f.name;
    EXPECT_EQ(other.notice, notice) << f.name;
    EXPECT_TRUE(other.text.startsWith(QStringLiteral(u"🤖 أهلاً بك!"))) << f.name << "\n" << other.text.toStdString();
    // A meaning asked about a word the dictionary holds: its card, after the notice.
    const AiTeacherAnswer meaning = answer(QStringLiteral(u"ما معنى كلمة ambitious"));
    EXPECT_EQ(meaning.notice, notice) << f.name;
    EXPECT_TRUE(meaning.text.contains(QStringLiteral(u"طموح"))) << f.name;
  }
  // With no AI service set up nothing failed: the offline expert answers as it always does.
  Config::setForTesting(Json::object());
  const AiTeacherAnswer offline = answer(QStringLiteral("is this journey long"));
  EXPECT_TRUE(offline.notice.isEmpty());
  EXPECT_TRUE(offline.text.startsWith(QStringLiteral(u"🤖 أهلاً بك!"))) << offline.text.toStdString();
}

TEST_F(RoutingTest, SlowServicesFallThroughWithinTheirTimeOuts) {
  // At this scale 22 s become 0.22 s and 14 s become 0.14 s, so both waits together take about
  // 0.36 s. The scale is set before the question starts any timer.
  Clock::setTimeScaleForTesting(0.01);  // 22 s and 14 s become a fraction of a second
  FakeAiProxy proxy;
  FakeHttpEndpoint chat;
  pointAtFakes(proxy, chat);
  proxy.stall();
  chat.stall(QStringLiteral("/openai"));
  // The notice says the AI was too slow; the offline expert answers under it.
  const AiTeacherAnswer given = answer(QStringLiteral("hello there teacher"));
  EXPECT_TRUE(given.notice.contains(QStringLiteral(u"تأخر رد خدمة الذكاء الاصطناعي كثيراً فتوقفنا عن انتظاره.")))
      << given.notice.toStdString();
  EXPECT_FALSE(given.text.isEmpty());
  // One request to each service: a time-out moves on to the next route and does not ask the same
  // one again.
  EXPECT_EQ(proxy.requestCount(), 1);
  EXPECT_EQ(chat.requestsTo(QStringLiteral("/openai")).size(), 1);
}

TEST_F(RoutingTest, WithoutServicesEveryQuestionGetsAnOfflineAnswer) {
  // Each pair is a question and the opening of its answer, one for each kind: grammar, meaning,
  // paragraph, unit and anything else. The openings differ, so a question sorted into the wrong
  // kind is noticed.
  const QList<QPair<QString, QString>> cases = {
      {QStringLiteral(u"explain the present perfect"), QStringLiteral(u"📘 الشرح التفصيلي للقاعدة النحوية")},
      {QStringLiteral(u"what does 'journey' mean"), QStringLiteral(u"📖 القاموس الذكي وأمين المكتبة:")},
      {QStringLiteral(u"اكتب برجراف عن التلوث"), QStringLiteral(u"✍️ البرجراف / المقال المتكامل")},
      {QStringLiteral(u"اشرح الوحدة الثانية للصف السادس الابتدائي"),
       QStringLiteral(u"📚 الدليل الشامل لـ Unit 2: Sports")},
      {QStringLiteral(u"hello there"), QStringLiteral(u"🤖 أهلاً بك!")},
  };
  for (const auto &[question, start] : cases) {
    // ask() fails the test on any notice, so this also holds the rule that having no service set
    // up is not an AI failure.
    const QString answer = ask(question);
    EXPECT_TRUE(answer.startsWith(start)) << question.toStdString() << "\n" << answer.toStdString();
    EXPECT_FALSE(answer.contains(QStringLiteral("**"))) << question.toStdString() << "\n" << answer.toStdString();
  }
}

// Fences, bold marks, headings of two or three "#" and backquotes go; a single "#", a single
// asterisk, list dashes and emoji stay.
TEST_F(RoutingTest, CleaningRemovesOnlyTheMarkupMarks) {
  const QList<QPair<QString, QString>> cases = {
      {QStringLiteral("**Unit 1:** Travel — *(Present Perfect)*"),
       QStringLiteral(u"Unit 1: Travel — *(Present Perfect)*")},
      {QStringLiteral("```markdown\n### Title\n`code`\n```"), QStringLiteral("Title\ncode")},
      {QStringLiteral(u"## Rule\n# 1 - use it 🎯\n* first"), QStringLiteral(u"Rule\n# 1 - use it 🎯\n* first")},
      {QStringLiteral("  \n**  **\n "), QString()},
  };
  // The last pair shows why white space is trimmed after the marks are gone: removing the two "**"
  // leaves spaces and line breaks only, and these must come out as an empty text.
  for (const auto &[raw, plain] : cases) EXPECT_EQ(AiTeacherService::cleanAiOutput(raw), plain) << raw.toStdString();
}

TEST_F(RoutingTest, FilesMatchOnASmallCatalogue) {
  // Each file tests one filter: the right grade with the right term, the right grade with the
  // wrong term, a term that covers the whole year, and two files of other grades whose titles or
  // kinds would otherwise be good matches.
  const PostList catalogue = {
      file(QStringLiteral(u"مذكرة مراجعة نهائية"), "m2", QStringLiteral(u"مراجعات"), QStringLiteral(u"الترم الأول")),
      file(QStringLiteral(u"مراجعة الترم الثاني"), "m2", QStringLiteral(u"مراجعات"), QStringLiteral(u"الترم الثاني")),
      file(QStringLiteral(u"كتاب المعاصر"), "m2", QStringLiteral(u"كتب خارجية"), QStringLiteral(u"الكل")),
      file(QStringLiteral(u"مذكرة مراجعة"), "p4", QStringLiteral(u"مراجعات")),
      file(QStringLiteral(u"شرح القواعد"), "s3", QStringLiteral(u"شرح")),
  };
  // The question is in everyday spelling, without the hamza and with a colloquial "second", and
  // must still give grade m2 and the first term.
  const PostList found =
      AiTeacherService::findMatchingPosts(QStringLiteral(u"عاوز مذكرة مراجعة تانية اعدادي الترم الاول"), catalogue);
  ASSERT_EQ(found.size(), 2);  // grade m2, first term or every term; the second term's file is out
  EXPECT_EQ(found.at(0).title, QStringLiteral(u"مذكرة مراجعة نهائية"));
  // The book shares no title word with the question. It stays because its grade and its term
  // "الكل" pass the filters, and it comes second because the other file also matches by words.
  EXPECT_EQ(found.at(1).title, QStringLiteral(u"كتاب المعاصر"));

  // Asking for an explanation is not asking for a file, so nothing is offered although the
  // catalogue holds one about grammar rules.
  EXPECT_TRUE(AiTeacherService::findMatchingPosts(QStringLiteral(u"اشرح قاعدة المبني للمجهول"), catalogue).isEmpty());
  EXPECT_TRUE(AiTeacherService::findMatchingPosts(QStringLiteral(u"عاوز مذكرة تانية اعدادي"), {}).isEmpty());
  // A negated stage names no grade, but the stage word still filters.
  EXPECT_FALSE(AiTeacherService::detectGrade(QStringLiteral(u"مذكرات مش ابتدائي")).has_value());
  const PostList primary = AiTeacherService::findMatchingPosts(QStringLiteral(u"مذكرات مش ابتدائي"), catalogue);
  // Asserted, not just expected, because first() on an empty list is not allowed.
  ASSERT_EQ(primary.size(), 1);
  EXPECT_EQ(primary.first().grade->gradeId, QStringLiteral("p4"));

  EXPECT_EQ(AiTeacherService::detectGrade(QStringLiteral("grade 10"))->gradeId, QStringLiteral("p1"));
  // The second term comes first in the sentence, yet the first term is the result, so word order
  // does not decide when both are named.
  EXPECT_EQ(AiTeacherService::detectTerm(QStringLiteral(u"الترم الثاني والترم الاول")), QStringLiteral(u"الترم الأول"));
  EXPECT_EQ(AiTeacherService::detectTerm(QStringLiteral("hello")), std::nullopt);
}

TEST_F(RoutingTest, BestFourKeepCatalogueOrderOnTies) {
  PostList catalogue;
  for (const QString &title : {QStringLiteral(u"مذكرة أ"), QStringLiteral(u"مذكرة ب"), QStringLiteral(u"مذكرة ج"),
                               QStringLiteral(u"مذكرة د"), QStringLiteral(u"مذكرة هـ")})
    catalogue << file(title, "s1");
  // The list counts from 0, so index 3 is "مذكرة د". The five files are otherwise alike in grade,
  // kind and wording, and this label is the one thing that sets a score apart.
  catalogue[3].labels = {QStringLiteral(u"مذكرة")};
  const PostList found = AiTeacherService::findMatchingPosts(QStringLiteral(u"مذكرة اولي ثانوي"), catalogue);
  ASSERT_EQ(found.size(), 4);
  EXPECT_EQ(found.at(0).title, QStringLiteral(u"مذكرة د"));  // the label adds 20
  // After the labelled file the equal ones keep the catalogue's order: أ, ب, ج. The fifth file,
  // "هـ", falls outside the four. A sort that is not stable could shuffle these ties.
  EXPECT_EQ(found.at(1).title, QStringLiteral(u"مذكرة أ"));
  EXPECT_EQ(found.at(3).title, QStringLiteral(u"مذكرة ج"));
}

TEST_F(RoutingTest, ThePublicChatGetsTheLastEightTurnsAndTheQuestion) {
  FakeHttpEndpoint chat;
  Config::setForTesting(Json{{"endpoints", {{"chatFallback", json::toStd(chat.url().toString())}}}});
  chat.respondJson(QStringLiteral("/openai"),
                   Json{{"choices", {{{"message", {{"content", "An answer long enough to be kept here."}}}}}}});
  QList<LibrarianHistoryEntry> history;
  // Twelve turns, the user's at even numbers and the model's at odd ones, so the kept part begins
  // with a user's turn, number 4.
  for (int i = 0; i < 12; ++i)
    history.append({i % 2 ? QStringLiteral("model") : QStringLiteral("user"), QStringLiteral("turn %1").arg(i)});
  // The blank turn lies inside the last eight on purpose. The window is cut first and blanks
  // dropped after, leaving seven turns; the other way round, turn 3 would move in and be the first
  // one sent.
  history[10].text = QStringLiteral("   ");
  const std::optional<QString> answer = runTask(
      SmartLibrarianEngine::callLiveAiWithRag(history, QStringLiteral("the question"), QStringLiteral(u"طالب")));
  EXPECT_EQ(answer, QStringLiteral("An answer long enough to be kept here."));
  const Json messages = json::parse(chat.lastRequest(QStringLiteral("/openai"))->body)->at("messages");
  ASSERT_EQ(messages.size(), 1u + 7u + 1u);  // system, turns 4-11 without the blank one, the question
  EXPECT_EQ(messages.at(1).at("content"), "turn 4");
  EXPECT_EQ(messages.at(1).at("role"), "user");
  // The history calls the other side "model", but the chat service expects "assistant", so the
  // role is translated on the way out.
  EXPECT_EQ(messages.at(2).at("role"), "assistant");
  EXPECT_EQ(messages.back().at("content"), "the question");
  const std::string system = messages.at(0).at("content");
  // No grade was passed, so the context must say that all stages are meant instead of leaving the
  // line out or blank.
  EXPECT_NE(system.find("- الصف الدراسي المستهدف: جميع المراحل الدراسية (عام)"), std::string::npos);

  // A reply without choices is valid JSON but holds no answer, so the caller gets nullopt and can
  // go on to the next route.
  chat.respondJson(QStringLiteral("/openai"), Json{{"choices", Json::array()}});
  EXPECT_EQ(runTask(SmartLibrarianEngine::callLiveAiWithRag({}, QStringLiteral("q"), QStringLiteral(u"طالب"))),
            std::nullopt);
  Config::setForTesting(Json::object());  // no endpoint: no request at all
  // Counted after the earlier calls, so an equal count at the end proves that the call without an
  // endpoint sent nothing.
  const qsizetype sent = chat.requests().size();
  EXPECT_EQ(runTask(SmartLibrarianEngine::callLiveAiWithRag({}, QStringLiteral("q"), QStringLiteral(u"طالب"))),
            std::nullopt);
  EXPECT_EQ(chat.requests().size(), sent);
}
