// A printable A4 dictation quiz of one unit's words: a title block with the word count, lines
// for the student's name, group and mark, a two-column table of numbered cells (the prompt on
// one side, a dotted answer line on the other) and, on request, the teacher's answer key.
// Model A keeps the words' order; model B shuffles it with a fixed seed, so a word list always
// gives the same model-B order and key.
#pragma once
#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QString>

#include "curriculum/unit_revision_sheet_model.h"

struct DictationSheetConfig {
  QString gradeTitle;
  QString unitTitle;
  QString teacherName;
  QString modelLetter;  // "A" or "B"
  bool includeAnswerKey = true;
  bool arabicToEnglish = false;  // the prompt is the meaning and the student writes the word
  QList<RevisionVocabRow> words;
};

class VocabularyDictationPdfBuilder {
 public:
  static QCoro::Task<QByteArray> buildPdfBytes(DictationSheetConfig config);
  // The words in the order the sheet numbers them.
  static QList<RevisionVocabRow> orderedWords(const DictationSheetConfig &config);
};
