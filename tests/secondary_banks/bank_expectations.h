// What each secondary grade's built-in units must hold: counts, fixed titles and item forms.
#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

struct ListeningExpectation {
  QString name;      // exact, or empty to check only nameEnd
  QString nameEnd;   // a fixed ending of the name, or empty
  QString material;  // exact, or empty to check only materialEnd
  QString materialEnd;
  int falseCount = 1;
  int falseAt = -1;  // index of the single "False" statement, -1 when any
};

enum class BoxOrder { sameAsGaps, differs, any };
enum class BoxForm { dialogue, gaps, findReplace };

struct BoxFillExpectation {
  QString name;  // exact, or empty to check only nameStart
  QString nameStart;
  BoxForm form = BoxForm::gaps;
  int gaps = 5;
  int boxSize = 5;
  BoxOrder order = BoxOrder::any;
  QList<int> extraAt;  // box entries that fit no gap; the rest equal the answers in order
};

enum class BracketForm { rewrite, correction };

struct UnitExpectation {
  QString titleEn, titleAr, grammar;
  int vocabulary = 0;
  int vocabularyFromEarlierUnits = -1;  // review units repeat entries of the units before them
  QList<ListeningExpectation> listening;
  int mcqs = 0;
  QList<int> mcqsWithoutGap;  // every other stem has at least one gap
  QList<int> mcqsWithTwoGaps;
  QStringList translationMcqTail;  // "Arabic" / "English": the last MCQs, in order
  QList<BoxFillExpectation> boxFill;
  QString passageTitle;  // exact, or empty for any
  int passageMcqs = 7;
  int passageOpen = 0;
  int brackets = 5;
  QList<int> bracketsStartingWith;
  QList<int> bracketsOmitting;
  int bracketWithoutParens = -1;  // correction form only
  QStringList novelPrefixes;
  QString writingTitle;  // exact, or empty to check only writingTitleStart
  QString writingTitleStart;
  int guiding = 4;
  QList<QPair<int, int>> mrqPairs;
  QString mrqQualifierAt2;  // text between the quoted word and the colon of the third item
  int translations = 6;
};

struct GradeExpectation {
  QString gradeId, gradeNameAr, curriculumTitle;
  int boxGapDots = 24;
  BracketForm brackets = BracketForm::rewrite;
  int passageParagraphs = 3;
  int passageWordsMin = 0, passageWordsMax = 0;  // 0: unchecked
  int sampleParagraphs = 2;
  int sampleWordsMin = 0, sampleWordsMax = 0;
  QString gaplessMcqStart;       // how stems without a gap begin (they end "?"), empty for any
  bool mrqKindsBalanced = true;  // two synonym and two antonym items per unit
  bool mrqSingleWordOptions = false;
  bool lastPassageMcqAsksTitle = false;
  bool writingTopicQuoted = false;
  int passageStemsWithGap = -1;  // over the whole grade, -1 when unchecked
  QList<UnitExpectation> units;
};

GradeExpectation sec1Expectation();
GradeExpectation sec2GeneralExpectation();
GradeExpectation sec2BaccalaureateExpectation();
GradeExpectation sec3Expectation();
