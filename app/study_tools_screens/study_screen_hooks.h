// The screens of other areas that the study tools lead to, installed by the shell. An empty
// hook leaves its control doing nothing.
#pragma once
#include <QString>
#include <functional>
#include <optional>

struct BankGradeInfo;
struct BankUnit;

struct StudyScreenHooks {
  std::function<void()> openEnglishDictionary;
  std::function<void(const BankGradeInfo &, const BankUnit &)> openTalkingLessons;
  std::function<void(const QString &hubGradeId, int unit, bool teamMode)> openGames;
  std::function<void(const QString &hubGradeId, int unit)> openRevisionSheet;
  std::function<void(const QString &hubGradeId, int unit)> openDictation;
  // For teachers: the template chooser, then the exam generator on the grade and unit.
  std::function<void(const QString &examGradeId, std::optional<int> unit)> openExamGenerator;
  // The AI teacher with a ready question.
  std::function<void(const QString &prompt)> explain;

  static const StudyScreenHooks &current();
  static void install(StudyScreenHooks hooks);
};
