// A revision sheet with every section filled, sized by the case.
#pragma once
#include "curriculum/unit_revision_sheet_model.h"

namespace sheet_samples {

inline UnitRevisionSheetModel sampleSheet(int words, int drills) {
  UnitRevisionSheetModel s;
  s.gradeId = QStringLiteral("prep2");
  s.gradeTitle = QStringLiteral(u"الصف الثاني الإعدادي (English 8)");
  s.unitNumber = 4;
  s.unitTitle = QStringLiteral("Unit 4: Art and Expression");
  s.unitTitleAr = QStringLiteral(u"الفن والتعبير");
  s.teacherName = QStringLiteral("Mr. Samir");
  s.teacherPhone = QStringLiteral("0100 123 4567");
  for (int i = 0; i < words; ++i) {
    RevisionVocabRow row;
    row.word = QStringLiteral("word%1").arg(i);
    row.partOfSpeech = QStringLiteral("n");
    row.meaningAr = QStringLiteral(u"معنى الكلمة %1").arg(i);
    row.synonyms = {QStringLiteral("calm"), QStringLiteral("quiet")};
    row.antonyms = {QStringLiteral("noisy")};
    row.example = QStringLiteral("The room is calm.");
    s.vocabRows << row;
  }
  s.grammarPoints = {
      {QStringLiteral(u"Connectors: أدوات الربط"), QStringLiteral(u"نستخدم although للتعبير عن التناقض."),
       QStringLiteral("Although it rained, we went out."), false},
      {QStringLiteral(u"المبني للمجهول (Passive voice)"), QStringLiteral("was / were + past participle"), {}, false},
      {QStringLiteral(u"فخ امتحاني: because"), QStringLiteral(u"because يأتي بعدها جملة كاملة."),
       QStringLiteral("He stayed home [because] he was ill."), true},
  };
  s.confusableNotes = {QStringLiteral(u"make vs do: نستخدم make مع الأشياء المصنوعة.")};
  s.storyFocus = QStringLiteral("Chapter 1: The Hidden Island");
  s.storyNotes = {QStringLiteral("The children found an old map."),
                  QStringLiteral("Q: Who found the map? | Ans: Omar")};
  s.writingTips = {
      QStringLiteral(u"موضوع كتابة مقترح: My Favourite Artist"),
      QStringLiteral(
          u"ابدأ بجملة افتتاحية عامة (Topic Sentence)، ثم أضف 3 جمل داعمة بأمثلة، واختم بجملة تلخيصية واضحة.")};
  for (int i = 0; i < drills; ++i) {
    RevisionMcqDrill d;
    d.question = QStringLiteral("Drill %1: Although it was late, he ..... working.").arg(i);
    d.options = {QStringLiteral("opt0"), QStringLiteral("opt1"), QStringLiteral("opt2"), QStringLiteral("opt3")};
    d.correctIndex = 1;
    d.rationale = QStringLiteral(u"نستخدم الفعل المناسب بعد although.");
    s.drills << d;
  }
  return s;
}

}  // namespace sheet_samples
