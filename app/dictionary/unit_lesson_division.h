// One lesson group of a unit's words (three paired groups, or up to six single lessons), the
// core exam words of a list (its first min(n, max(3, ceil(0.55 n))) words), and the numbered
// text a core word list is copied as.
#pragma once
#include <QList>
#include <QString>

#include "curriculum/bank_vocab.h"

struct UnitLessonDivision {
  QString id;
  QString title;
  QString subtitle;
  QString icon;
  QList<BankVocab> words;

  QList<BankVocab> coreWords() const { return coreOf(words); }

  static QList<UnitLessonDivision> createDivisions(const QList<BankVocab> &words, bool individualLessons = false);
  static QList<BankVocab> coreOf(const QList<BankVocab> &words);
  // "📋 أهم مفردات <title> — <grade>:", one numbered line per word (and its example), the app's name.
  static QString copyText(const QList<BankVocab> &words, const QString &listTitle, const QString &gradeTitle);
};
