// The rules the sheets apply: backups, the header sheet, the edit sheet, AI answers and bank
// imports.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "free_exam/free_exam_ai_block.h"
#include "free_exam/free_exam_backup.h"
#include "free_exam/free_exam_bank_items.h"
#include "free_exam/free_exam_block_sheets.h"
#include "free_exam/free_exam_header_sheet.h"
#include "free_exam/free_exam_image_picker.h"
#include "support/test_root.h"

namespace {

class FreeExamRulesTest : public PlatformTest {};

TEST_F(FreeExamRulesTest, BackupFileNamesKeepLettersDigitsAndArabic) {
  const struct {
    QString name, file;
  } cases[] = {
      {QStringLiteral(u"Unit 1 \u2013 Revision Quiz"), QStringLiteral("Unit_1_Revision_Quiz_exam.json")},
      {QStringLiteral(u"ورقة اختبار فارغة"), QStringLiteral(u"ورقة_اختبار_فارغة_exam.json")},
      {QStringLiteral("Quiz!"), QStringLiteral("Quiz__exam.json")},
      {QString(), QStringLiteral("_exam.json")},
      {QStringLiteral("../../etc/passwd"), QStringLiteral("_etc_passwd_exam.json")},
  };
  for (const auto &c : cases) EXPECT_EQ(free_exam_backup::fileName(c.name), c.file) << c.name.toStdString();
}

TEST_F(FreeExamRulesTest, ABackupReadsBackAndAnythingElseIsRefused) {
  FreeExamProject project = FreeExamProject::starter();
  project.logoBase64 = QStringLiteral("AAAA");
  const QByteArray bytes = free_exam_backup::fileBytes(project);
  EXPECT_TRUE(bytes.contains("\n  \"id\""));
  EXPECT_EQ(free_exam_backup::read(bytes).project, project);
  EXPECT_TRUE(free_exam_backup::read(bytes).notRead.isEmpty());
  EXPECT_FALSE(free_exam_backup::clipboardText(project).contains(QLatin1Char('\n')));

  const QByteArray refused[] = {
      "[1, 2]",
      "{\"name\": \"a package\", \"version\": \"1.0\"}",
      "not json",
      "{\"blocks\": [{\"marks\": \"4\"}]}",
      QByteArray("{\"examTitle\": \"\xff\xfe\"}"),
      QByteArray(free_exam_backup::maxFileBytes + 1, ' '),
      QByteArray(200, '[') + QByteArray(200, ']'),
  };
  for (const QByteArray &b : refused)
    EXPECT_THROW(free_exam_backup::read(b), FreeExamFormatError) << b.left(40).toStdString();
}

// The same file as a later build may write it: a newer form, a block type, keys and a theme this
// build does not know. Each is named; the unknown block is left out, not made a multiple choice.
Json newerBackup() {
  Json file = FreeExamProject::starter().toJson();
  file["schemaVersion"] = 2;
  file["watermark"] = "DRAFT";
  file["colorTheme"] = "sunsetOrange";
  file["blocks"][0]["audioUrl"] = "https://example.org/a.mp3";
  file["blocks"][0]["items"][0]["hint"] = "look at the verb";
  file["blocks"][0]["items"][1]["hint"] = "an opposite";
  file["blocks"].insert(file["blocks"].begin() + 1, Json{{"id", "blk_new"}, {"type", "audioClip"}, {"marks", 3}});
  return file;
}

TEST_F(FreeExamRulesTest, WhatANewerBackupHoldsBeyondThisBuildIsNamedAndNeverConverted) {
  const Json file = newerBackup();
  const free_exam_backup::Reading reading = free_exam_backup::read(QByteArray::fromStdString(file.dump()));
  EXPECT_TRUE(reading.newerVersion);
  EXPECT_EQ(reading.notRead, (QStringList{
                                 QStringLiteral(u"الملف محفوظ بصيغة أحدث («2») من التي يقرؤها هذا الإصدار (1)"),
                                 QStringLiteral(u"الحقل «watermark» في بيانات الاختبار"),
                                 QStringLiteral(u"نمط الألوان «sunsetOrange» لا يعرفه هذا الإصدار"),
                                 QStringLiteral(u"الحقل «audioUrl» في البلوك 1"),
                                 QStringLiteral(u"الحقل «hint» في فقرات البلوك 1"),
                                 QStringLiteral(u"البلوك 2 من نوع «audioClip» لا يعرفه هذا الإصدار"),
                             }));
  // What is known reads as it stands; the unknown block is not there at all.
  const FreeExamProject starter = FreeExamProject::starter();
  ASSERT_EQ(reading.project.blocks.size(), starter.blocks.size());
  for (qsizetype i = 0; i < starter.blocks.size(); ++i)
    EXPECT_EQ(reading.project.blocks[i].type, starter.blocks[i].type);
  EXPECT_EQ(reading.project.blocks[0].items, starter.blocks[0].items);
  EXPECT_EQ(reading.project.totalMarks(), starter.totalMarks());

  // A form of this version with nothing unknown in it, and one without a version, read silently.
  Json own = FreeExamProject::starter().toJson();
  EXPECT_TRUE(free_exam_backup::read(QByteArray::fromStdString(own.dump())).notRead.isEmpty());
  own.erase("schemaVersion");
  EXPECT_TRUE(free_exam_backup::read(QByteArray::fromStdString(own.dump())).notRead.isEmpty());
}

TEST_F(FreeExamRulesTest, HeaderValuesAreTrimmedWithTwoDefaults) {
  FreeExamProject target = FreeExamProject::starter();
  FreeExamProject values = target;
  values.projectName = QStringLiteral("   ");
  values.examTitle = QStringLiteral("  ");
  values.gradeTitle = QStringLiteral("   ");
  values.teacherName = QStringLiteral("  Ms. Mona ");
  values.colorTheme = FreeExamColorTheme::ecoBlackWhite;
  values.logoBase64.reset();
  values.blocks.clear();
  free_exam_header_sheet::apply(target, values);
  EXPECT_EQ(target.projectName, QStringLiteral(u"اختبار مخصص"));
  EXPECT_EQ(target.examTitle, QStringLiteral("English Assessment"));
  EXPECT_EQ(target.gradeTitle, QString());
  EXPECT_EQ(target.teacherName, QStringLiteral("Ms. Mona"));
  EXPECT_EQ(target.colorTheme, FreeExamColorTheme::ecoBlackWhite);
  EXPECT_EQ(target.blocks.size(), 3) << "the blocks are not the sheet's";
  EXPECT_EQ(free_exam_header_sheet::percentText(1.0), QStringLiteral("100%"));
  EXPECT_EQ(free_exam_header_sheet::percentText(1.15), QStringLiteral("115%"));
}

TEST_F(FreeExamRulesTest, EditSheetRules) {
  using namespace free_exam_block_sheets;
  EXPECT_EQ(splitWordBank(QStringLiteral(u"clean,trees،river\n\n save,,")),
            (QStringList{"clean", "trees", "river", "save"}));
  EXPECT_EQ(splitLines(QStringLiteral(" a \n\n b\n")), (QStringList{"a", "b"}));
  const struct {
    const char *text;
    qint64 marks;
  } marks[] = {{"4", 4}, {" 7 ", 7}, {"", 0}, {"four", 0}, {"4.5", 0}, {"99999999999999", 0}};
  for (const auto &m : marks) EXPECT_EQ(parseMarks(QString::fromLatin1(m.text)), m.marks) << m.text;
  EXPECT_EQ(parseMarks(QStringLiteral(u"٤")), 4) << "digits of an Arabic keyboard";
  EXPECT_EQ(parseMarks(QStringLiteral("5000")), 5000) << "no bound below the stored one";
  EXPECT_EQ(newItemFor(FreeQuestionType::mcq).options.size(), 4);
  EXPECT_EQ(newItemFor(FreeQuestionType::trueFalse).correctAnswer, QStringLiteral("True"));
  EXPECT_TRUE(newItemFor(FreeQuestionType::matching).options.isEmpty());
}

TEST_F(FreeExamRulesTest, AnAiAnswerIsTrustedOnlyWhenEveryValueHasItsKind) {
  const Json answer = Json::parse(R"({"marks": 7.9, "items": [{"prompt": "Is it?", "correctAnswer": "true."}, "stray"],
                                      "wordBank": ["a", "b"]})");
  const auto block = free_exam_ai::blockFromAnswer(answer, FreeQuestionType::trueFalse, 6);
  ASSERT_TRUE(block);
  EXPECT_TRUE(block->id.startsWith(QStringLiteral("ai_")));
  EXPECT_EQ(block->marks, 7);
  EXPECT_EQ(block->title, QStringLiteral("Read and write (True) or (False):"));
  EXPECT_EQ(block->instructionAr, QStringLiteral(u"ضع علامة صح أو خطأ"));
  ASSERT_EQ(block->items.size(), 1);
  EXPECT_EQ(block->items[0].correctAnswer, QStringLiteral("True")) << "the key as the paper prints it";
  EXPECT_EQ(block->wordBank, (QStringList{"a", "b"}));
  EXPECT_EQ(block->writingLines, 5);
  EXPECT_EQ(free_exam_ai::blockFromAnswer(Json::object(), FreeQuestionType::mcq, 6)->marks, 6);
  for (const char *bad :
       {R"({"marks": "5"})", R"({"items": {}})", R"({"wordBank": "a"})", R"({"items": [{"options": "x"}]})", R"([1])",
        R"({"wordBank": ["a", 3]})", R"({"title": 42})", R"({"bodyText": {"text": "t"}})"})
    EXPECT_FALSE(free_exam_ai::blockFromAnswer(Json::parse(bad), FreeQuestionType::mcq, 4)) << bad;
}

// An item is taken only whole: its answer one of what the pupil chooses from, in the one answer
// form, and written as that choice; every other item is left out and counted.
TEST_F(FreeExamRulesTest, AnAiItemIsTakenOnlyWholeAndItsKeyIsAChoice) {
  using T = FreeQuestionType;
  struct Case {
    const char *name;
    T type;
    const char *block;  // the answer, its items holding one whole item and the case's item
    const char *key;    // the case item's key as kept, or null when it is left out
    AiItemFlaw flaw = AiItemFlaw::incomplete;
  };
  const Case cases[] = {
      {"a choice among the options", T::mcq,
       R"({"items": [{"prompt": "He ___ home.", "options": ["go", "went"], "correctAnswer": "Went."}]})", "went"},
      {"a key not among the options", T::mcq,
       R"({"items": [{"prompt": "He ___ home yesterday.", "options": ["go", "goes"], "correctAnswer": "went"}]})",
       nullptr, AiItemFlaw::keyNotAnOption},
      {"options alike", T::mcq, R"({"items": [{"prompt": "P", "options": ["a", "a"], "correctAnswer": "a"}]})", nullptr,
       AiItemFlaw::repeatedOption},
      {"no options", T::mcq, R"({"items": [{"prompt": "P", "correctAnswer": "a"}]})", nullptr,
       AiItemFlaw::tooFewOptions},
      {"a number for the key", T::rewriteOrBrackets, R"({"items": [{"prompt": "P", "correctAnswer": 42}]})", nullptr,
       AiItemFlaw::notText},
      {"a number among the options", T::mcq,
       R"({"items": [{"prompt": "P", "options": ["a", 2], "correctAnswer": "a"}]})", nullptr, AiItemFlaw::notText},
      {"FALSE", T::trueFalse, R"({"items": [{"prompt": "P", "correctAnswer": "FALSE"}]})", "False"},
      {"Not true is neither", T::trueFalse, R"({"items": [{"prompt": "P", "correctAnswer": "Not true"}]})", nullptr,
       AiItemFlaw::notTrueOrFalse},
      {"a partner of the right column", T::matching,
       R"({"matchRightItems": ["in a hospital.", "fresh bread."], "items": [{"prompt": "A baker bakes",
           "correctAnswer": "fresh bread"}]})",
       "fresh bread."},
      {"no partner in the right column", T::matching,
       R"({"matchRightItems": ["in a hospital."], "items": [{"prompt": "A baker bakes", "correctAnswer": "bread"}]})",
       nullptr, AiItemFlaw::keyNotAnOption},
      {"a word of the box", T::boxFill,
       R"json({"wordBank": ["river", "sunny"], "items": [{"prompt": "(1)", "correctAnswer": "River"}]})json", "river"},
      {"a word not in the box", T::boxFill,
       R"json({"wordBank": ["river", "sunny"], "items": [{"prompt": "(1)", "correctAnswer": "rivers"}]})json", nullptr,
       AiItemFlaw::keyNotAnOption},
      {"an open question's model answer", T::comprehension,
       R"({"bodyText": "Text.", "items": [{"prompt": "Why?", "correctAnswer": "Because."}]})", "Because."},
      {"an open question without one", T::comprehension,
       R"({"bodyText": "Text.", "items": [{"prompt": "Why?", "correctAnswer": " "}]})", nullptr,
       AiItemFlaw::incomplete},
  };
  for (const Case &c : cases) {
    AiLeftOut leftOut;
    const auto block = free_exam_ai::blockFromAnswer(Json::parse(c.block), c.type, 4, &leftOut);
    if (!c.key) {
      EXPECT_FALSE(block) << c.name << ": a block whose every item was left out";
      EXPECT_EQ(leftOut.count(), 1) << c.name;
      EXPECT_EQ(leftOut.count(c.flaw), 1) << c.name;
      continue;
    }
    ASSERT_TRUE(block) << c.name;
    EXPECT_TRUE(leftOut.isEmpty()) << c.name;
    ASSERT_EQ(block->items.size(), 1) << c.name;
    EXPECT_EQ(block->items[0].correctAnswer, QString::fromUtf8(c.key)) << c.name;
  }
  // Beside a whole item, one that is not whole is left out and the block kept.
  AiLeftOut leftOut;
  const auto block = free_exam_ai::blockFromAnswer(
      Json::parse(R"({"items": [{"prompt": "A", "options": ["x", "y"], "correctAnswer": "y"},
                                {"prompt": "B", "options": ["x", "y"], "correctAnswer": "z"}]})"),
      FreeQuestionType::mcq, 4, &leftOut);
  ASSERT_TRUE(block);
  ASSERT_EQ(block->items.size(), 1);
  EXPECT_EQ(block->items[0].prompt, QStringLiteral("A"));
  EXPECT_EQ(leftOut.sentence(arabic_nouns::point),
            QStringLiteral(u"تُرك نقطة واحدة من رد الذكاء الاصطناعي لأن الإجابة ليست بين الخيارات."));
}

TEST_F(FreeExamRulesTest, BankQuestionsJoinTheLastMultipleChoiceBlock) {
  BankMcq mcq;
  mcq.q = QStringLiteral("Pick one");
  mcq.options = {{"A", "one"}, {"B", "two"}, {"C", ""}, {"D", "four"}, {"E", "five"}};
  mcq.answerText = QStringLiteral("two");
  EXPECT_EQ(free_exam_bank::itemFromMcq(mcq).options, (QStringList{"one", "two", "four"}));

  FreeExamProject p = FreeExamProject::blank();
  free_exam_bank::addSingleMcq(p, mcq);
  free_exam_bank::addSingleMcq(p, mcq);
  ASSERT_EQ(p.blocks.size(), 1);
  EXPECT_EQ(p.blocks[0].marks, 2);
  EXPECT_TRUE(p.blocks[0].id.startsWith(QStringLiteral("mcq_")));
  p.blocks.append(FreeExamBlock::createDefault(FreeQuestionType::writing));
  free_exam_bank::addSingleMcq(p, mcq);
  EXPECT_EQ(p.blocks[0].items.size(), 3);

  BankUnit unit;
  unit.unitNumber = 2;
  unit.title = QStringLiteral("Marine Life");
  for (int i = 0; i < 12; ++i) unit.mcqs.append(mcq);
  const FreeExamBlock five = free_exam_bank::firstMcqsBlock(unit);
  EXPECT_EQ(five.items.size(), 5);
  EXPECT_EQ(five.marks, 5);
  EXPECT_EQ(five.instructionAr, QStringLiteral(u"من بنك ") + unit.cleanEnglishUnitHeader());

  BankTerminologyFindReplace task;
  task.answerKey = {{{"inaccurate_word", "big"}, {"replacement", "large"}, {"arabic_reason", ""}},
                    {{"inaccurate_word", "go"}, {"replacement", "went"}, {"arabic_reason", u"ماضٍ"_qs}}};
  const FreeExamBlock paragraph = free_exam_bank::paragraphBlock(task);
  EXPECT_EQ(paragraph.type, FreeQuestionType::boxFill);
  EXPECT_EQ(paragraph.marks, 2);
  EXPECT_EQ(paragraph.items[0].correctAnswer, QStringLiteral("big -> large"));
  EXPECT_EQ(paragraph.items[1].correctAnswer, QStringLiteral(u"go -> went (ماضٍ)"));
  EXPECT_EQ(free_exam_bank::paragraphBlock({}).marks, 4);
}

TEST_F(FreeExamRulesTest, PicturesAboveTheCapOrNotPicturesAreRefused) {
  QImage image(20, 10, QImage::Format_RGB32);
  image.fill(Qt::red);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  EXPECT_EQ(QByteArray::fromBase64(free_exam_images::encodePicked(png).toLatin1()), png);
  EXPECT_THROW(free_exam_images::encodePicked("plain text"), std::runtime_error);
  EXPECT_THROW(free_exam_images::encodePicked(QByteArray(free_exam_images::maxImageBytes + 1, 'x')),
               std::runtime_error);
}

}  // namespace
