#include "exam_document/national_exam_blueprints.h"

#include "exam_document/exam_header_data.h"

namespace {

using QT = BlueprintQuestionType;
using ST = BlueprintSubItemType;

const QString kFirstTerm = defaultExamTerm();

SubItemRule rule(int count, ST type, const QString &prefix = {}, bool answerLine = false, bool bracketWord = false,
                 bool trueFalse = false) {
  return SubItemRule{count, type, prefix, trueFalse, bracketWord, answerLine};
}
SubItemRule lined(int count, ST type, const QString &prefix = {}) { return rule(count, type, prefix, true); }
SubItemRule trueFalse(int count) { return rule(count, ST::trueFalse, {}, false, false, true); }
SubItemRule rewriteWithBracket(int count) { return rule(count, ST::rewriteWithBracket, {}, true, true); }

QuestionBlueprint question(int number, int page, const QString &title, int marks, QT type, int items,
                           QList<SubItemRule> rules = {}) {
  return QuestionBlueprint{number, page, title, marks, type, items, std::move(rules), 0, 0, false};
}

QuestionBlueprint writing(int number, int page, const QString &title, int marks, int lines, int words) {
  return QuestionBlueprint{number, page, title, marks, QT::writing, 0, {}, lines, words, false};
}

// The reading passage of the preparatory and primary papers: choices first, open questions after.
QList<SubItemRule> passageRules(int choices, int open) {
  return {rule(choices, ST::multipleChoice, QStringLiteral("A) ")),
          lined(open, ST::openQuestionWithLine, QStringLiteral("B) "))};
}

const QString kChooseAbcd = QStringLiteral("2. Choose the correct answer from a, b, c or d:");
const QString kBoxFill = QStringLiteral("3. Read and complete the text with the words in the box:");
const QString kReadAnswer = QStringLiteral("4. Read the following text, then answer the questions:");
const QString kRewriteSame = QStringLiteral("6. Rewrite the following sentences to give the same meaning:");

ExamBlueprint prep1() {
  return {QStringLiteral("prep1"),
          QStringLiteral(u"المرحلة الإعدادية"),
          QStringLiteral(u"الصف الأول الإعدادي"),
          QStringLiteral("1st Preparatory (English 7)"),
          kFirstTerm,
          QStringLiteral("2 Hours"),
          30,
          {question(1, 1, QStringLiteral("1. Listen to the text and complete:"), 3, QT::listening, 3,
                    {lined(3, ST::sentenceCompletion)}),
           question(2, 1, kChooseAbcd, 4, QT::mcq, 4, {rule(4, ST::multipleChoice)}),
           question(3, 1, kBoxFill, 4, QT::boxFill, 4),
           question(4, 1, kReadAnswer, 5, QT::comprehensionPassage, 6, passageRules(2, 4)),
           question(5, 2, QStringLiteral("5. Answer the following questions based on the Story:"), 3, QT::story, 3,
                    {lined(3, ST::openQuestionWithLine)}),
           question(6, 2, kRewriteSame, 4, QT::rewrite, 4, {rewriteWithBracket(4)}),
           question(7, 2, QStringLiteral("7. Complete the following dialog:"), 3, QT::dialogue, 3),
           writing(8, 2, QStringLiteral("8. Write a text of NINETY (90) words on:"), 4, 4, 90)},
          false};
}

ExamBlueprint prep2() {
  return {QStringLiteral("prep2"),
          QStringLiteral(u"المرحلة الإعدادية"),
          QStringLiteral(u"الصف الثاني الإعدادي"),
          QStringLiteral("2nd Preparatory (English 8)"),
          kFirstTerm,
          QStringLiteral("2 Hours"),
          30,
          {question(1, 1, QStringLiteral("1. Listen to the text and answer the following questions:"), 3, QT::listening,
                    3, {lined(3, ST::openQuestionWithLine)}),
           question(2, 1, kChooseAbcd, 4, QT::mcq, 4), question(3, 1, kBoxFill, 4, QT::boxFill, 4),
           question(4, 1, kReadAnswer, 5, QT::comprehensionPassage, 6, passageRules(2, 4)),
           question(5, 2, QStringLiteral("5. Story (The Adventure of the Hidden Island):"), 3, QT::story, 3),
           question(6, 2, kRewriteSame, 4, QT::rewrite, 4),
           question(7, 2, QStringLiteral("7. Complete the following dialog:"), 3, QT::dialogue, 3),
           writing(8, 2, QStringLiteral("8. Write a text of ONE HUNDRED (100) words on:"), 4, 4, 100)},
          false};
}

ExamBlueprint prep3() {
  return {QStringLiteral("prep3"),
          QStringLiteral(u"الشهادة الإعدادية"),
          QStringLiteral(u"الصف الثالث الإعدادي"),
          QStringLiteral("3rd Preparatory Certificate (English 9)"),
          kFirstTerm,
          QStringLiteral("2 Hours"),
          30,
          {question(1, 1, QStringLiteral("1. Choose the correct answer from a, b, c or d:"), 5, QT::mcq, 5,
                    {rule(5, ST::multipleChoice)}),
           question(2, 1, QStringLiteral("2. Read the following text, then answer the questions:"), 6,
                    QT::comprehensionPassage, 6, passageRules(2, 4)),
           question(3, 2, QStringLiteral("3. The story: \"The School Garden Project\""), 4, QT::story, 4,
                    passageRules(2, 2)),
           question(4, 2, QStringLiteral("4. Rewrite the following sentences to give the same meaning:"), 3,
                    QT::rewrite, 3, {rewriteWithBracket(3)}),
           question(5, 2, QStringLiteral("5. Complete the sentences with the correct form of the word(s) in brackets:"),
                    3, QT::brackets, 3, {rule(3, ST::inlineBracketCorrection)}),
           question(6, 2, QStringLiteral("6. Complete the following dialogue:"), 4, QT::dialogue, 4),
           writing(7, 2, QStringLiteral("7. Write a text of ONE HUNDRED AND TEN (110) words on:"), 5, 4, 110)},
          false};
}

ExamBlueprint p4() {
  return {
      QStringLiteral("p4"),
      QStringLiteral(u"المرحلة الابتدائية"),
      QStringLiteral(u"الصف الرابع الابتدائي"),
      QStringLiteral("4th Primary (English 4)"),
      kFirstTerm,
      QStringLiteral("1.5 Hours"),
      30,
      {question(1, 1, QStringLiteral("1. Listen and write (T) True or (F) False:"), 2, QT::listening, 4,
                {trueFalse(4)}),
       question(2, 1, kChooseAbcd, 3, QT::mcq, 6, {rule(6, ST::multipleChoice)}),
       question(3, 1, kBoxFill, 2, QT::boxFill, 4),
       question(4, 1, QStringLiteral("4. Read the text and answer the questions:"), 8, QT::comprehensionPassage, 5,
                passageRules(2, 3)),
       question(5, 2, QStringLiteral("5. Read and write the correct form of the word(s) between brackets:"), 4,
                QT::brackets, 4, {rule(4, ST::inlineBracketCorrection)}),
       question(6, 2, QStringLiteral("6. Punctuate the following:"), 4, QT::punctuation, 2,
                {lined(2, ST::openQuestionWithLine)}),
       writing(7, 2, QStringLiteral("7. Write a paragraph of FOUR (4) sentences using the words below:"), 7, 4, 20)},
      false};
}

// p5 and p6 differ only in the writing question.
ExamBlueprint upperPrimary(const QString &id, const QString &gradeNameAr, const QString &header,
                           const QuestionBlueprint &writingQuestion) {
  return {id,
          QStringLiteral(u"المرحلة الابتدائية"),
          gradeNameAr,
          header,
          kFirstTerm,
          QStringLiteral("1.5 Hours"),
          30,
          {question(1, 1, QStringLiteral("1. Listen and write (T) True or (F) False:"), 2, QT::listening, 4,
                    {trueFalse(4)}),
           question(2, 1, kChooseAbcd, 2, QT::mcq, 4, {rule(4, ST::multipleChoice)}),
           question(3, 1, kBoxFill, 2, QT::boxFill, 4),
           question(4, 1, QStringLiteral("4. Read the text and answer the questions:"), 7, QT::comprehensionPassage, 5,
                    passageRules(2, 3)),
           question(5, 2, QStringLiteral("5. Read and write the correct form of the word(s) between brackets:"), 4,
                    QT::brackets, 2, {lined(2, ST::rewriteWithBracket)}),
           question(6, 2, QStringLiteral("6. Put the words in the correct order to make sentences:"), 2, QT::brackets,
                    2, {lined(2, ST::openQuestionWithLine)}),
           question(7, 2, QStringLiteral("7. Punctuate the following:"), 4, QT::punctuation, 2,
                    {lined(2, ST::openQuestionWithLine)}),
           writingQuestion},
          false};
}

// sec1 and sec2_gen differ only in the novel and the writing question.
ExamBlueprint secondary(const QString &id, const QString &gradeNameAr, const QString &header, const QString &time,
                        const QString &novelTitle, const QString &writingTitle, int words) {
  return {id,
          QStringLiteral(u"المرحلة الثانوية"),
          gradeNameAr,
          header,
          kFirstTerm,
          time,
          30,
          {question(1, 1, QStringLiteral("1. Choose the TWO (2) correct answers out of the FIVE (5) options given:"), 2,
                    QT::mcq, 2, {rule(2, ST::multipleChoice)}),
           question(2, 1, QStringLiteral("2. Choose the correct answer from a, b, c, or d:"), 6, QT::mcq, 12,
                    {rule(12, ST::multipleChoice)}),
           question(3, 2, QStringLiteral("3. Read the following passage, then answer the questions:"), 7,
                    QT::comprehensionPassage, 7, {rule(7, ST::multipleChoice)}),
           QuestionBlueprint{4,
                             2,
                             QStringLiteral("4. Translation:"),
                             4,
                             QT::translation,
                             2,
                             {lined(1, ST::openQuestionWithLine, QStringLiteral("A) ")),
                              lined(1, ST::openQuestionWithLine, QStringLiteral("B) "))},
                             0,
                             0,
                             true},
           question(5, 3, novelTitle, 3, QT::story, 3, {lined(3, ST::openQuestionWithLine)}),
           question(6, 3,
                    QStringLiteral("6. Rewrite the following sentences using the words in brackets to give the same "
                                   "meaning:"),
                    3, QT::rewrite, 3, {rewriteWithBracket(3)}),
           writing(7, 3, writingTitle, 5, 6, words)},
          true};
}

ExamBlueprint sec3() {
  return {
      QStringLiteral("sec3"),
      QStringLiteral(u"المرحلة الثانوية العامة"),
      QStringLiteral(u"الصف الثالث الثانوي (الشهادة العامة)"),
      QStringLiteral("3rd Year Secondary (General Certificate)"),
      QStringLiteral("Academic Year 2026/2027"),
      QStringLiteral("3 Hours"),
      50,
      {question(1, 1,
                QStringLiteral("1. Choose the correct answer from a, b, c or d (1 Mark Each - Vocab & Structure):"), 11,
                QT::mcq, 11),
       question(2, 2, QStringLiteral("2. Read the following text, then answer the questions (Passage 1):"), 8,
                QT::comprehensionPassage, 8, passageRules(4, 4)),
       question(3, 3, QStringLiteral("3. Advanced Structure, Idioms & Writing Skills (2 Marks Each):"), 16, QT::mcq, 8),
       QuestionBlueprint{4,
                         3,
                         QStringLiteral("4. Translation (English-Arabic & Arabic-English) (2 Marks Each):"),
                         8,
                         QT::mcq,
                         4,
                         {},
                         0,
                         0,
                         true},
       question(5, 4, QStringLiteral("5. Novel: The Count of Monte Cristo (Critical Thinking) (2 Marks Each):"), 4,
                QT::story, 2, {lined(2, ST::openQuestionWithLine)}),
       writing(6, 4, QStringLiteral("6. Write an essay / paragraph of SIX (6) lines (about 150-180 words) on:"), 3, 6,
               160)},
      true};
}

}  // namespace

QMap<QString, ExamBlueprint> buildNationalExamBlueprints() {
  QMap<QString, ExamBlueprint> map;
  const QList<ExamBlueprint> all = {
      prep1(),
      prep2(),
      prep3(),
      p4(),
      upperPrimary(
          QStringLiteral("p5"), QStringLiteral(u"الصف الخامس الابتدائي"), QStringLiteral("5th Primary (English 5)"),
          writing(8, 2, QStringLiteral("8. Write a text of FORTY (40) words using the words below:"), 7, 4, 40)),
      upperPrimary(
          QStringLiteral("p6"), QStringLiteral(u"الصف السادس الابتدائي"), QStringLiteral("6th Primary (English 6)"),
          writing(8, 2, QStringLiteral("8. Write a text of SIXTY (60) words using the words below:"), 7, 5, 60)),
      secondary(QStringLiteral("sec1"), QStringLiteral(u"الصف الأول الثانوي"),
                QStringLiteral("1st Year Secondary (English 10)"), QStringLiteral("2.5 Hours"),
                QStringLiteral(u"5. Novel (The Old Man and the Sea) \u2013 Answer the following questions:"),
                QStringLiteral("7. Write ONE HUNDRED AND FIFTY (150) words on the following topic:"), 150),
      secondary(QStringLiteral("sec2_gen"), QStringLiteral(u"الصف الثاني الثانوي"),
                QStringLiteral("2nd Year Secondary (General & Baccalaureate)"), QStringLiteral("3 Hours"),
                QStringLiteral(u"5. The Novel (The Lost World) \u2013 Answer the following questions:"),
                QStringLiteral("7. Write about ONE HUNDRED AND EIGHTY (180) words on the following topic:"), 180),
      sec3(),
  };
  for (const ExamBlueprint &b : all) map.insert(b.gradeId, b);
  return map;
}
