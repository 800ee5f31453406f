// Checks a grade's built-in units against the shapes, counts and fixed forms the content
// must keep. Returns one readable line per problem, so a broken copy can be fed in too.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "curriculum_units/modern_unit_data.h"

struct LengthRange {
  int min = 0;
  int max = 0;
};

struct UnitExpectation {
  QString titleEn;
  QString titleAr;
  QString grammar;
  int vocabulary = 0;
  QStringList listening;  // group names in order; every group has 4 statements
  int mcqs = 0;
  QStringList boxFill;   // model names in order
  QList<int> boxBlanks;  // blanks of each model
  QStringList passages;  // passage titles in order
  int brackets = 0;
  int punctuation = 0;
  QStringList writing;    // topic titles in order
  QString tags;           // one letter per MCQ (A, S, G, O); empty when items carry no tag
  int slashBrackets = 0;  // bracket answers giving two accepted forms
  bool lastMcqDirect = false;
  QStringList vocabularyHead;
  QString vocabularyTail;
  bool scientist = false;  // the unit presents a scientist named in its vocabulary
};

struct GradeExpectation {
  QString gradeId;
  QString gradeNameAr;
  QString curriculumTitle;
  QList<UnitExpectation> units;
  LengthRange script;
  LengthRange boxText;
  LengthRange passage;
  LengthRange sample;
  int guiding = 0;
  int openQuestions = 0;
  int boxInBlankOrder = 0;  // models whose box lists the answers in blank order
  bool vocabularyUniqueInGrade = false;
  bool blankSpacing = false;      // a blank stands apart like a word
  int mcqsOpeningWithBlank = -1;  // -1: not fixed
  int semicolonBlankUnit = 0;     // the one unit allowed a blank followed by ";"
  int falseStatements = -1;       // -1: not fixed
  bool oneOrTwoFalsePerGroup = false;
  int fullStopEnds = -1;  // punctuation answers ending in "." / "?"; -1: not fixed
  int questionEnds = -1;
  bool punctuationFinalMarkOnly = false;  // only apostrophes and the final mark are restored
  int twoWordBracketAnswers = -1;         // -1: any number of words; else all one word but these
};

QStringList validateGrade(const GradeExpectation &expected, const UnitList &units);
