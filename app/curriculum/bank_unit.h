// One unit of a grade's JSON question bank, as the games, dictionary, practice screens and the
// exam-bank merge read it. `raw` keeps the whole unit object for the keys only the merge reads.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "curriculum/bank_concept_verification.h"
#include "curriculum/bank_mcq.h"
#include "curriculum/bank_mock_exam.h"
#include "curriculum/bank_novel_question.h"
#include "curriculum/bank_terminology_find_replace.h"
#include "curriculum/bank_vocab.h"
#include "platform/core/json.h"

struct BankUnit {
  int unitNumber = 1;
  QString title;
  QString titleAr;
  QStringList grammarFocus;
  int assignedChapter = 1;
  QString chapterTitle;
  QStringList facts;
  QList<BankVocab> vocabulary;
  QList<BankMcq> mcqs;
  QList<BankConceptVerification> conceptChecks;
  QList<BankTerminologyFindReplace> terminologyTasks;
  QList<BankNovelQuestion> novelQuestions;
  std::optional<BankMockExam> mockExam;
  Json raw = Json::object();

  // "Unit 4: Marine Life" from the title Marine Life; a title already starting "Unit ..." is
  // kept up to its first em dash.
  QString cleanEnglishUnitHeader() const;

  // Throws BankFormatError when a key holds a value of the wrong kind.
  static BankUnit fromJson(const Json &object);

 private:
  static QStringList parseGrammarFocus(const Json *value);
};
