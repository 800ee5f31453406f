// The teacher's private bank: its stored form read whole or kept aside, the AI answer read as
// untrusted text, and the worksheet with its answer key read back from the PDF.
#include <gtest/gtest.h>

#include "assignments/bank_question_extraction.h"
#include "assignments/custom_bank_worksheet_pdf_builder.h"
#include "assignments/custom_teacher_bank_service.h"
#include "pdf_readback.h"
#include "platform/core/preference_aside.h"
#include "platform/core/preferences.h"
#include "support/coro.h"
#include "support/fake_ai_proxy.h"
#include "support/test_root.h"

namespace {

// Checks the teacher's question bank in three places: the text kept in preferences, the AI's
// answer turned into questions, and the printed worksheet. The stored and proxy cases go through
// CustomTeacherBankService, while parseAnswer takes its answer and its time as arguments and so
// needs no fixture. The worksheet case builds PDF bytes and reads them back as text, which makes
// page breaks and the answer key observable. bankQuestion supplies the questions for the save and
// worksheet cases, and runTask drives the asynchronous calls to their result.
class TeacherBankTest : public PlatformTest {};

// The kind follows from the options: an empty list makes a rewrite question, anything else a
// multiple-choice one. The test reads q.options because the parameter has already been moved from
// at that point.
CustomTeacherQuestion bankQuestion(const QString &prompt, QStringList options, const QString &answer,
                                   const QString &notes = {}) {
  CustomTeacherQuestion q;
  q.prompt = prompt;
  q.options = std::move(options);
  q.kind = q.options.isEmpty() ? CustomQuestionKind::rewrite : CustomQuestionKind::mcq;
  q.answer = answer;
  q.notesAr = notes;
  return q;
}

TEST_F(TeacherBankTest, TheStoredBankIsReadWholeOrKeptAside) {
  const QString aside = preference_aside::asideKey(CustomTeacherBankService::storageKey);
  // questions counts what survives the read, and keptAside says whether the stored text was also
  // copied to the aside key. In the second row the 7 is dropped and the question with numeric
  // options stays, giving 1 and true. A stored null or an empty list is an empty bank, not damage,
  // so nothing goes aside; text that is not JSON is.
  const struct {
    const char *stored;
    int questions;
    bool keptAside;
  } cases[] = {
      {"[{\"kind\":\"essay\",\"prompt\":\"p\"}]", 1, false},
      // What is no question, or a question that cannot be read, goes aside; the others stay.
      {"[{\"prompt\":\"p\",\"options\":[1,2.5]}, 7]", 1, true},
      {"[{\"prompt\":\"p\",\"options\":\"a b\"},{\"prompt\":\"q\"}]", 1, true},
      {"null", 0, false},
      {"[]", 0, false},
      {"not json", 0, true},
  };
  for (const auto &c : cases) {
    // The aside copy has to go before each case, or the one left by the \"a b\" row would make the
    // null row fail its containsKey check.
    Preferences::remove(aside);
    Preferences::setString(CustomTeacherBankService::storageKey, QString::fromUtf8(c.stored));
    const StoredBank bank = CustomTeacherBankService::readBank();
    EXPECT_EQ(bank.questions.size(), c.questions) << c.stored;
    EXPECT_EQ(bank.keptAside, c.keptAside) << c.stored;
    EXPECT_EQ(Preferences::containsKey(aside), c.keptAside) << c.stored;
  }
  // Having options outweighs the stored kind: an essay with options is read as multiple choice.
  // Numbers among the options become their text, and a missing grade gets the general label.
  Preferences::setString(CustomTeacherBankService::storageKey,
                         QStringLiteral("[{\"kind\":\"essay\",\"options\":[1,2.5]}]"));
  const CustomTeacherQuestion first = CustomTeacherBankService::readBank().questions.first();
  EXPECT_EQ(first.kind, CustomQuestionKind::mcq);
  EXPECT_EQ(first.options, (QStringList{QStringLiteral("1"), QStringLiteral("2.5")}));
  EXPECT_EQ(first.gradeLabel, QStringLiteral(u"عام"));

  // A save after an unreadable bank leaves the unreadable text aside.
  Preferences::remove(aside);
  // This is valid JSON but an object where a list is expected, so the save must copy it aside
  // before it overwrites the key.
  Preferences::setString(CustomTeacherBankService::storageKey, QStringLiteral("{\"questions\": 1}"));
  runTask(CustomTeacherBankService::saveQuestions({bankQuestion(QStringLiteral("New"), {}, QStringLiteral("A"))}));
  EXPECT_EQ(Preferences::getString(aside), QStringLiteral("{\"questions\": 1}"));
  ASSERT_EQ(CustomTeacherBankService::readBank().questions.size(), 1);
  // Comparing the JSON forms checks whatever toJson writes in one go, so a field lost between
  // saving and reading shows up here.
  EXPECT_EQ(CustomTeacherBankService::readBank().questions.first().toJson(),
            bankQuestion(QStringLiteral("New"), {}, QStringLiteral("A")).toJson());
}

TEST(BankExtraction, TheAnswerAddsOnlyWhatCanBeRead) {
  // The instant is fixed because its milliseconds become part of the ids, as in
  // ai_q_1765800000123_0.
  const QDateTime now = QDateTime::fromMSecsSinceEpoch(1765800000123);
  // Four items of which two can be used: the second has no answer and the last is a string. The
  // first has an unknown kind but two options, so it is expected as multiple choice.
  const QString items = QString::fromUtf8(
      R"json({"questions": [
        {"kind": "vocab", "prompt": " Pick one ", "options": ["a", "b"], "answer": " A. ", "notes_ar": " ملاحظة "},
        {"kind": "rewrite", "prompt": "No answer here"},
        {"kind": "rewrite", "prompt": "He is rich. (Although)", "answer": "Although he is rich."},
        "not an object"
      ]})json");
  AiLeftOut leftOut;
  // The JSON sits between a line of chat and a code fence, and the parser has to find it there.
  const QList<CustomTeacherQuestion> parsed = bank_question_extraction::parseAnswer(
      QStringLiteral("Sure!\n```json\n") + items + QStringLiteral("\n```"), now, &leftOut);
  ASSERT_EQ(parsed.size(), 2);
  EXPECT_EQ(parsed[0].id, QStringLiteral("ai_q_1765800000123_0"));
  EXPECT_EQ(parsed[0].kind, CustomQuestionKind::mcq);
  EXPECT_EQ(parsed[0].prompt, QStringLiteral("Pick one"));
  EXPECT_EQ(parsed[0].options, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
  // \" A. \" is matched to the option \"a\" despite the spaces, the capital and the full stop, and
  // the option's own spelling is what gets stored.
  EXPECT_EQ(parsed[0].answer, QStringLiteral("a")) << "the key as its option reads";
  EXPECT_EQ(parsed[0].notesAr, QStringLiteral(u"ملاحظة"));
  EXPECT_EQ(parsed[0].gradeLabel, QStringLiteral(u"بنك المعلم"));
  EXPECT_EQ(parsed[1].id, QStringLiteral("ai_q_1765800000123_2")) << "a dropped item keeps its place in the numbering";
  EXPECT_EQ(parsed[1].kind, CustomQuestionKind::rewrite);
  EXPECT_TRUE(parsed[1].options.isEmpty());
  EXPECT_EQ(leftOut.count(AiItemFlaw::incomplete), 1);

  // A question is taken only whole: each of these is left out, for its reason.
  const struct {
    // Each item breaks one rule. \" A \" repeats \"a\" because spaces and letter case do not tell
    // options apart. The item with neither kind nor options is refused for too few options,
    // whereas a rewrite question needs none.
    const char *item;
    AiItemFlaw flaw;
  } leftOutItems[] = {
      {R"({"prompt": "He ___ home yesterday.", "options": ["go", "goes"], "answer": "went"})",
       AiItemFlaw::keyNotAnOption},
      {R"({"prompt": "P", "options": ["a", " A "], "answer": "a"})", AiItemFlaw::repeatedOption},
      {R"({"prompt": "P", "answer": "a"})", AiItemFlaw::tooFewOptions},
      {R"({"prompt": "P", "options": ["a", 2], "answer": "a"})", AiItemFlaw::notText},
      {R"({"kind": "rewrite", "prompt": "P", "answer": 42})", AiItemFlaw::notText},
  };
  for (const auto &c : leftOutItems) {
    // A fresh counter per item lets the total of 1 prove that an item is counted under a single
    // reason.
    AiLeftOut counted;
    EXPECT_TRUE(bank_question_extraction::parseAnswer(
                    QStringLiteral(R"({"questions": [%1]})").arg(QString::fromUtf8(c.item)), now, &counted)
                    .isEmpty())
        << c.item;
    EXPECT_EQ(counted.count(), 1) << c.item;
    EXPECT_EQ(counted.count(c.flaw), 1) << c.item;
  }

  // Here the whole answer yields nothing: no text, no JSON, a list at the top, or questions that
  // are not a list. In the last one both items fail on their own. The counter argument is left
  // out, so parseAnswer must work without one.
  for (
      const char *bad :
      {"", "   ", "no json at all", "[1, 2]", "{\"questions\": {}}",
       "{\"questions\": [{\"prompt\": \"p\", \"answer\": \"a\"}, {\"prompt\": \"q\", \"answer\": \"b\", \"options\": \"x\"}]}"})
    EXPECT_TRUE(bank_question_extraction::parseAnswer(QString::fromUtf8(bad), now).isEmpty()) << bad;
  // A missing answer is treated like an empty one and gives an empty list.
  EXPECT_TRUE(bank_question_extraction::parseAnswer(std::nullopt, now).isEmpty());
}

TEST_F(TeacherBankTest, ExtractionAsksTheProxyWithThePastedText) {
  FakeAiProxy proxy;
  proxy.answerText(
      QString::fromUtf8(R"({"questions": [{"kind": "mcq", "prompt": "Q?", "options": ["x","y"], "answer": "x"}]})"));
  // A failed call carries no value, so value_or turns it into an empty list and the size assertion
  // stops the test before anything is indexed.
  const QList<CustomTeacherQuestion> extracted =
      runTask(CustomTeacherBankService::extractFromTextWithAi(QStringLiteral("The Nile is long.")))
          .value.value_or(QList<CustomTeacherQuestion>{});
  ASSERT_EQ(extracted.size(), 1);
  // The pasted text must come last, after its heading, with nothing but a line break behind it.
  EXPECT_TRUE(proxy.lastPrompt().endsWith(QStringLiteral(u"النص:\nThe Nile is long.\n")));
  const Json body = *proxy.lastBody();
  EXPECT_EQ(body["generationConfig"]["responseMimeType"], "application/json");
  EXPECT_EQ(body["models"][0], "gemini-2.5-flash");
  // An HTTP 500 is reported through the answered flag of the result.
  proxy.answerRaw("", 500);
  EXPECT_FALSE(runTask(CustomTeacherBankService::extractFromTextWithAi(QStringLiteral("x"))).answered);
}

TEST_F(TeacherBankTest, TheWorksheetPrintsFourChoicesWritingLinesAndTheKeyWithItsNotes) {
  QList<CustomTeacherQuestion> bank{
      bankQuestion(QStringLiteral("Choose the word"),
                   {QStringLiteral("alpha"), QStringLiteral("beta"), QStringLiteral("gamma"), QStringLiteral("delta"),
                    QStringLiteral("epsilon"), QStringLiteral("zeta")},
                   QStringLiteral("beta"), QStringLiteral(u"قاعدة المفرد")),
      bankQuestion(QStringLiteral("Rewrite: He is rich. (Although)"), {}, QStringLiteral("Although he is rich.")),
  };
  // Two questions are already in the bank, so i + 3 makes each text carry its own printed number:
  // i = 0 is question 3 and i = 39 is question 42. The length also pushes the worksheet past one
  // page.
  for (int i = 0; i < 40; ++i)
    bank << bankQuestion(QStringLiteral("Extra question %1").arg(i + 3), {}, QStringLiteral("answer %1").arg(i + 3));
  const QByteArray bytes = runTask(CustomBankWorksheetPdfBuilder::buildPdfBytes(
      bank, QStringLiteral("Mr Adel"), CustomBankWorksheetPdfBuilder::worksheetTitle(static_cast<int>(bank.size()))));
  auto pdf = readBack(bytes);
  ASSERT_TRUE(pdf->ok);
  const int pages = pdf->doc.pageCount();
  ASSERT_GE(pages, 2);
  const QString first = pdf->text(0);
  EXPECT_TRUE(first.contains(QStringLiteral("d) delta")));
  EXPECT_FALSE(first.contains(QStringLiteral("epsilon"))) << "more than four choices are not printed";
  // The row of 85 dots is a writing line, printed for a question without options.
  EXPECT_TRUE(first.contains(QString(85, QLatin1Char('.'))));
  EXPECT_TRUE(first.contains(QStringLiteral("Page 1 / %1").arg(pages)));
  // Where the key starts depends on the layout, so the pages are joined before it is looked for.
  QString all;
  for (int p = 0; p < pages; ++p) all += pdf->text(p);
  EXPECT_TRUE(all.contains(QStringLiteral("Model Answer Key")));
  EXPECT_TRUE(all.contains(QStringLiteral("2) Although he is rich.")));
  EXPECT_TRUE(all.contains(QStringLiteral("42) answer 42")));
  EXPECT_TRUE(pdf->text(1).contains(QStringLiteral("Page 2 / %1").arg(pages))) << pdf->text(1).left(300).toStdString();
  EXPECT_EQ(pdf->doc.metaData(QPdfDocument::MetaDataField::Title).toString(),
            CustomBankWorksheetPdfBuilder::worksheetTitle(42));

  // An empty bank still produces a valid one-page document, but without the heading of the answer
  // key.
  auto empty =
      readBack(runTask(CustomBankWorksheetPdfBuilder::buildPdfBytes({}, QStringLiteral("T"), QStringLiteral("Empty"))));
  ASSERT_TRUE(empty->ok);
  EXPECT_EQ(empty->doc.pageCount(), 1);
  EXPECT_FALSE(empty->text(0).contains(QStringLiteral("Model Answer Key")));
}

}  // namespace
