/*
 * Builds one small exam in memory for the text tests, so the expected text depends on nothing but
 * the values written here. textFixtureUnit fills a unit with one or more items in each pool it
 * uses, and textFixtureExam joins that unit to the header options and to a TextFixtureBlocks
 * object, which answers the requests for preparatory blocks. Most question items begin with a
 * short label such as M3 or B2, so a line of the finished text can be traced to its pool and
 * position. Choice questions go through choiceItem, which derives the option texts from that
 * label.
 */
#include "text_fixture.h"

namespace {

Json str(const QString &s) { return json::toStd(s); }

// The shape shared by the rewrite, bracket, reorder and punctuation items: the printed line under
// "raw" and its key under "ans".
Json rawItem(const QString &raw, const QString &ans) { return Json{{"raw", str(raw)}, {"ans", str(ans)}}; }

// The shape for questions answered in words. The listening statements use it too, with "True" or
// "False" as the answer.
Json openItem(const char *q, const char *ans) { return Json{{"q", q}, {"ans", ans}}; }

// A dialogue, a third-preparatory story block and one rewrite and bracket model, the same
// for every unit.
class TextFixtureBlocks : public PrepExamBlocks {
 public:
  // Both arguments are ignored. The two numbered gaps take the answers in order, so (1) is
  // "borrow" and (2) is "of course".
  QList<Json> getDialogues(const QString &, int) const override {
    return {Json{{"title", "At the library"},
                 {"text", "A: Can I (1) this book?\nB: Yes, (2)."},
                 {"answers", {"borrow", "of course"}}}};
  }
  // Two choice questions and three open ones, labelled S1 to S5 in one run. The right options sit
  // at different positions, 1 and 2, so a key that repeats one letter would show.
  Json getPrep3Story(int, int) const override {
    return Json{
        {"title", "The School Garden"},
        {"mcqs",
         {choiceItem(QStringLiteral("S1 Who planted the trees?"), 1),
          choiceItem(QStringLiteral("S2 Where was the garden?"), 2)}},
        {"open",
         {openItem("S3 Why were the students happy?", "Because the garden won a prize."),
          openItem("S4 What did Hana water?", "The roses."), openItem("S5 Who helped them?", "Their teacher.")}}};
  }
  // The request for one unit and the request for all units give the same three items, so the W and
  // K labels in a text do not tell which of the two was called.
  QList<Json> getPrep3Rewrite(int, int) const override { return rewrite(); }
  QList<Json> getPrep3Brackets(int, int) const override { return brackets(); }
  QList<Json> getAllPrep3Rewrite(int) const override { return rewrite(); }
  QList<Json> getAllPrep3Brackets(int) const override { return brackets(); }

 private:
  static QList<Json> rewrite() {
    return {rawItem(QStringLiteral("W1 He is too weak to lift it. (so ... that)"),
                    QStringLiteral("He is so weak that he can't lift it.")),
            rawItem(QStringLiteral("W2 She started working two years ago. (for)"),
                    QStringLiteral("She has worked for two years.")),
            rawItem(QStringLiteral("W3 I don't have a car. (wish)"), QStringLiteral("I wish I had a car."))};
  }
  static QList<Json> brackets() {
    return {rawItem(QStringLiteral("K1 They ........ (play) football now."), QStringLiteral("are playing")),
            rawItem(QStringLiteral("K2 She ........ (write) a letter yesterday."), QStringLiteral("wrote")),
            rawItem(QStringLiteral("K3 We ........ (visit) Aswan next week."), QStringLiteral("will visit"))};
  }
};

}  // namespace

// Only the first word of the stem goes into the options. With the stem "M5 Choose the word for gap
// 5." and correct 1, the four options are "M5 wrong 1", "M5 right", "M5 wrong 2" and "M5 wrong 3".
// The index counts from zero and must lie below optionCount, or no option is marked right.
Json choiceItem(const QString &stem, int correct, int optionCount) {
  // Starting from an array keeps "options" a list even when optionCount is 0; a default Json would
  // be null.
  Json options = Json::array();
  // Counts the wrong options apart from i, so their numbers run on without a gap where the right
  // one stands.
  int wrong = 0;
  for (int i = 0; i < optionCount; ++i)
    options.push_back(str(i == correct
                              ? stem.section(u' ', 0, 0) + QStringLiteral(" right")
                              : stem.section(u' ', 0, 0) + QStringLiteral(" wrong ") + QString::number(++wrong)));
  return Json{{"q", str(stem)}, {"options", options}, {"correct", correct}};
}

ModernUnitData textFixtureUnit(const QString &gradeId) {
  ModernUnitData u;
  u.gradeId = gradeId;
  u.unitNumber = 1;
  u.unitTitleEn = QStringLiteral("Unit 1: Farm Life");
  u.listening << Json{
      {"name", "Group 1"},
      {"material", "Sara visits her uncle's farm every Friday."},
      {"questions",
       {openItem("L1 Sara visits the farm on Friday.", "True"), openItem("L2 The farm belongs to her aunt.", "False"),
        openItem("L3 Sara feeds the ducks.", "True"), openItem("L4 The farm is near the sea.", "False"),
        openItem("L5 Sara goes home by bus.", "True")}}};
  // Fourteen choice questions, one of them on translation, so the secondary papers show both
  // the filter and their fixed counts.
  for (int k = 1; k <= 14; ++k) {
    // Both %1 places take the same number, so M7 asks about gap 7. Only the third stem mentions
    // translation.
    const QString stem = k == 3 ? QStringLiteral("M3 Choose the best translation of \"farm\".")
                                : QStringLiteral("M%1 Choose the word for gap %1.").arg(k);
    // The right position moves through 1, 2, 3, 0 and round again: M4 has it first, M14 third. A
    // key built from a fixed position would not match.
    u.mcqs << choiceItem(stem, k % 4);
  }
  // The answers are in gap order, so (2) is "river". The box holds the same three words, with none
  // left over.
  u.boxFill << Json{{"name", "Box 1"},
                    {"box", {"apple", "river", "happy"}},
                    {"text", "I eat an (1). We swim in the (2). We are (3)."},
                    {"answers", {"apple", "river", "happy"}}};
  // P1 has its right option third and P2 has it first; the open question continues the numbering
  // as P3.
  u.passages << Json{{"title", "On the Farm"},
                     {"passage", "Sara lives near a big river. She likes the calm water."},
                     {"mcqs",
                      {choiceItem(QStringLiteral("P1 Where does Sara live?"), 2),
                       choiceItem(QStringLiteral("P2 What does Sara like?"), 0)}},
                     {"open", {openItem("P3 Why does Sara like the river?", "Because it is calm.")}}};
  u.brackets << rawItem(QStringLiteral("B1 He (go) to school yesterday."), QStringLiteral("went"))
             << rawItem(QStringLiteral("B2 They (be) happy now."), QStringLiteral("are"))
             << rawItem(QStringLiteral("B3 She (not like) milk."), QStringLiteral("doesn't like"))
             << rawItem(QStringLiteral("B4 We (eat) fish every Friday."), QStringLiteral("eat"));
  u.reorderPool << rawItem(QStringLiteral("R1 school / to / go / I"), QStringLiteral("I go to school."))
                << rawItem(QStringLiteral("R2 ducks / Sara / feeds"), QStringLiteral("Sara feeds ducks."));
  u.punctuation << rawItem(QStringLiteral("U1 where is ali"), QStringLiteral("Where is Ali?"))
                << rawItem(QStringLiteral("U2 sara likes apples"), QStringLiteral("Sara likes apples."))
                << rawItem(QStringLiteral("U3 what a big farm"), QStringLiteral("What a big farm!"));
  u.writing << Json{{"title", "My Best Friend"},
                    {"guiding", {"name", "age", "hobbies", "why you like him"}},
                    {"sample", "My best friend is Omar.\nHe is twelve and he likes football."}};
  // The indices count from zero and point into the options: 0 is "large" and 2 is "huge".
  u.mrqPool << Json{{"q", "Choose the TWO synonyms of \"big\":"},
                    {"options", {"large", "small", "huge", "thin", "short"}},
                    {"correctIndices", {0, 2}}};
  u.translationPool << Json{
      {"direction", "en_to_ar"}, {"text", "I like reading stories."}, {"ans", "أحب قراءة القصص."}};
  return u;
}

// The grade goes into the unit and the advanced flag into the options, so the two can be combined
// freely. The school name and the footer message are each set together with their visibility flag.
EditableExamState textFixtureExam(const QString &gradeId, bool advanced) {
  EditableExamState::Options o;
  o.isAdvancedLevel = advanced;
  o.schoolName = QStringLiteral("Nile Language School");
  o.visibility.showSchoolName = true;
  o.teacherPhone = QStringLiteral("0100 000 0000");
  o.footerMessage = QStringLiteral("Good luck!");
  o.visibility.showFooterMessage = true;
  o.prepBlocks = std::make_shared<TextFixtureBlocks>();
  return EditableExamState(QStringLiteral("Ms. Noor"), textFixtureUnit(gradeId), o);
}
