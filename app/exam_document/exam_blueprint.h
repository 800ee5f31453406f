// The official shape of one exam paper: header facts and the ordered questions with their
// marks. Records are constant values shared by every reader.
#pragma once
#include <QList>
#include <QString>
#include <optional>

enum class BlueprintQuestionType {
  listening,
  mcq,
  boxFill,
  comprehensionPassage,
  story,
  rewrite,
  brackets,
  dialogue,
  writing,
  punctuation,
  translation,
};

enum class BlueprintSubItemType {
  multipleChoice,
  trueFalse,
  sentenceCompletion,
  rewriteWithBracket,
  openQuestionWithLine,
  inlineBracketCorrection,
};

struct SubItemRule {
  int count = 0;
  BlueprintSubItemType type = BlueprintSubItemType::multipleChoice;
  QString prefix;
  bool isTrueFalse = false;
  bool needsBracketWord = false;
  bool hasAnswerLine = false;
};

struct QuestionBlueprint {
  int number = 0;
  int page = 1;
  QString title;
  int marks = 0;
  BlueprintQuestionType type = BlueprintQuestionType::mcq;
  int itemCount = 0;
  QList<SubItemRule> subItemRules;
  int writingLines = 0;
  int targetWords = 0;
  bool allowsArabic = false;
};

struct ExamBlueprint {
  QString gradeId;
  QString stageNameAr;
  QString gradeNameAr;
  QString gradeHeaderEn;
  QString termLabel;
  QString timeAllowed;
  int totalMarks = 0;
  QList<QuestionBlueprint> questions;
  bool allowsArabic = false;

  // The first question with that number, or nothing.
  std::optional<QuestionBlueprint> getQuestion(int number) const;
};
