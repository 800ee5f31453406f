// The project model: its JSON form, the reading rules for bad or missing values, copies and
// the ready-made contents.
#include <gtest/gtest.h>

#include "free_exam/free_exam_project.h"
#include "support/test_root.h"

namespace {

Json parsed(const char *text) { return *json::parse(QByteArray(text)); }

class FreeExamProjectTest : public PlatformTest {};

// Every block type, written and read back, equals itself field by field (pictures included).
TEST_F(FreeExamProjectTest, EveryBlockTypeSurvivesTheJsonRoundTrip) {
  FreeExamProject project = FreeExamProject::starter();
  project.blocks.clear();
  for (FreeQuestionType type : FreeQuestionTypeX::all()) project.blocks.append(FreeExamBlock::createDefault(type));
  project.blocks[3].imageBase64 = QStringLiteral("iVBORw0KGgo=");
  project.blocks[0].imageBase64 = QString();  // an empty picture text is kept as a key too
  project.logoBase64 = QStringLiteral("");
  project.colorTheme = FreeExamColorTheme::academyPurple;
  project.fontStyle = FreeExamFontStyle::cleanSans;
  project.fontScale = 1.15;
  project.modelLetter = QStringLiteral("B");

  const QByteArray text = json::dump(project.toJson());
  const FreeExamProject back = FreeExamProject::fromJson(*json::parse(text));
  EXPECT_EQ(back, project);
  ASSERT_EQ(back.blocks.size(), 9);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(back.blocks[i].type, FreeQuestionTypeX::all()[i]) << i;

  const Json written = project.toJson();
  EXPECT_EQ(written.begin().key(), "schemaVersion");
  EXPECT_TRUE(written["fontScale"].is_number_float());
  EXPECT_TRUE(written.contains("logoBase64"));
  EXPECT_FALSE(written["blocks"][1].contains("imageBase64"));
  EXPECT_EQ(written["blocks"][6]["type"], "matching");
}

TEST_F(FreeExamProjectTest, MissingAndUnknownValuesTakeTheirDefaults) {
  const FreeExamProject empty = FreeExamProject::fromJson(Json::object());
  EXPECT_EQ(empty.projectName, QStringLiteral(u"اختبار مخصص"));
  EXPECT_EQ(empty.gradeTitle, QStringLiteral("6th Primary"));
  EXPECT_TRUE(empty.id.startsWith(QStringLiteral("proj_")));
  EXPECT_TRUE(empty.blocks.isEmpty());
  EXPECT_FALSE(empty.showSchoolName);
  EXPECT_FALSE(empty.logoBase64.has_value());
  EXPECT_FALSE(empty.toJson().contains("logoBase64"));

  const FreeExamProject odd = FreeExamProject::fromJson(parsed(
      R"({"colorTheme":"Purple","fontStyle":"TahomaClassic","teacherName":5,
          "blocks":[3,{"type":"trueFalse"},"x",{"type":"matching"},{"type":"nope","marks":3.7,
          "wordBank":["a",2,null]},{"marks":-2.5}]})"));
  EXPECT_EQ(odd.colorTheme, FreeExamColorTheme::royalNavy);
  EXPECT_EQ(odd.fontStyle, FreeExamFontStyle::tahomaClassic);
  EXPECT_EQ(odd.teacherName, QStringLiteral("5"));
  ASSERT_EQ(odd.blocks.size(), 4);
  EXPECT_EQ(odd.blocks[0].type, FreeQuestionType::trueFalse);
  const FreeExamBlock &matching = odd.blocks[1];
  EXPECT_EQ(matching.title, QStringLiteral("Match column (A) with column (B):"));
  EXPECT_TRUE(matching.instructionAr.isEmpty());
  EXPECT_EQ(matching.marks, 0);
  EXPECT_EQ(matching.writingLines, 5);
  EXPECT_EQ(odd.blocks[2].type, FreeQuestionType::mcq);
  EXPECT_EQ(odd.blocks[2].title, FreeQuestionTypeX::defaultTitle(FreeQuestionType::mcq));
  EXPECT_EQ(odd.blocks[2].marks, 3);
  EXPECT_EQ(odd.blocks[2].wordBank, (QStringList{"a", "2", "null"}));
  EXPECT_EQ(odd.blocks[3].marks, -2);
}

TEST_F(FreeExamProjectTest, FontScaleIsHeldWithinItsRange) {
  const struct {
    const char *json;
    double scale;
  } cases[] = {{R"({"fontScale":2})", 1.35},
               {R"({"fontScale":0.5})", 0.85},
               {R"({"fontScale":1.1})", 1.1},
               {R"({"fontScale":null})", 1.0},
               {R"({})", 1.0}};
  for (const auto &c : cases) EXPECT_DOUBLE_EQ(FreeExamProject::fromJson(parsed(c.json)).fontScale, c.scale) << c.json;
}

// One value of the wrong kind anywhere makes the whole project unreadable.
TEST_F(FreeExamProjectTest, AValueOfTheWrongKindRefusesTheProject) {
  const char *cases[] = {
      R"({"showLogo":"yes"})",
      R"({"fontScale":"big"})",
      R"({"blocks":{}})",
      R"({"blocks":[{"marks":"4"}]})",
      R"({"blocks":[{"writingLines":true}]})",
      R"({"blocks":[{"wordBank":"a, b"}]})",
      R"({"blocks":[{"matchRightItems":1}]})",
      R"({"blocks":[{"items":[{"options":"a"}]}]})",
      R"({"blocks":[{"items":{}}]})",
      R"({"teacherName":{"x":{"y":[1,2]}}})",
      R"({"blocks":[{"title":["a"]}]})",
      R"({"blocks":[{"wordBank":["a",{"b":1}]}]})",
  };
  for (const char *c : cases) EXPECT_THROW(FreeExamProject::fromJson(parsed(c)), FreeExamFormatError) << c;
  EXPECT_THROW(FreeExamProject::fromJson(Json::array()), FreeExamFormatError);
}

TEST_F(FreeExamProjectTest, CopiesAreDeepAndKeepTheIds) {
  const FreeExamProject original = FreeExamProject::starter();
  FreeExamProject copy = original.copy();
  copy.blocks[0].items[0].options[0] = QStringLiteral("changed");
  copy.blocks[0].wordBank.append(QStringLiteral("more"));
  EXPECT_EQ(original.blocks[0].items[0].options[0], QStringLiteral("go"));
  EXPECT_TRUE(original.blocks[0].wordBank.isEmpty());
  EXPECT_EQ(copy.id, original.id);
  EXPECT_EQ(copy.blocks[2].id, original.blocks[2].id);
  EXPECT_EQ(original.blocks[1].copy(QStringLiteral("dup_1")).id, QStringLiteral("dup_1"));
}

TEST_F(FreeExamProjectTest, StarterAndBlankProjects) {
  const FreeExamProject starter = FreeExamProject::starter();
  EXPECT_EQ(starter.totalMarks(), 13);
  EXPECT_EQ(starter.teacherName, QStringLiteral("Mr. / Mrs. English Teacher"));
  EXPECT_EQ(starter.unitTitle, QStringLiteral(u"Unit 1 \u2013 Revision Quiz"));
  QSet<QString> ids;
  for (const FreeExamBlock &b : starter.blocks) ids.insert(b.id);
  EXPECT_EQ(ids.size(), 3);  // made within one clock tick, still distinct

  const FreeExamProject blank = FreeExamProject::blank();
  EXPECT_TRUE(blank.teacherName.isEmpty());
  EXPECT_TRUE(blank.blocks.isEmpty());
  EXPECT_EQ(blank.projectName, QStringLiteral(u"ورقة اختبار فارغة"));

  FreeExamProject withNote = starter;
  FreeExamBlock note = FreeExamBlock::createDefault(FreeQuestionType::sectionNote);
  note.marks = 2;
  withNote.blocks.append(note);
  EXPECT_EQ(withNote.totalMarks(), 15);
}

}  // namespace
