// Exam content from the AI service: a whole exam of one grade, written to that grade's
// blueprint, or one question block of a given kind. Both ask through the AI proxy client and
// give back the decoded JSON object, or nothing (with the reason when the answer passed what an
// exam holds); they never throw and show nothing, the calling screen decides what to say. applyAiExamToState turns a
// whole-exam answer into a new exam being edited.
#pragma once
#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/core/json.h"
#include "services/ai_answer_bounds.h"

class EditableExamState;
struct ExamBlueprint;

class GeminiExamService {
 public:
  static constexpr int requestTimeoutMs = 30000;
  // What an exam can hold of a whole-exam answer: the paper's lists (the third secondary paper
  // prints 24 choice items from one) and passages of a page.
  static constexpr AiAnswerBounds fullExamBounds{.mostChars = 150000, .mostItems = 60, .mostTextChars = 4000};
  // What a block of at most ten questions can hold: each question, option and answer as an
  // online exam stores it.
  static constexpr AiAnswerBounds questionBlockBounds{.mostChars = 40000, .mostItems = 30, .mostTextChars = 1000};
  // The models both requests name, in this order; which one answers is the proxy's choice.
  static QStringList models();

  // difficultyProfile: "standard", "ministryBalanced" or "challenge" (anything else counts as
  // ministryBalanced).
  static QCoro::Task<AiReading<Json>> generateFullExam(QString curriculumTitle, QString difficultyProfile,
                                                       QString gradeId, QString gradeName, QString topic);
  // questionType: a block kind such as "mcq", "trueFalse" or "rewriteOrBrackets".
  static QCoro::Task<AiReading<Json>> generateCustomQuestionBlock(QString gradeTitle, int itemsCount,
                                                                  QString questionType, QString topic);

  // The prompts the two requests send.
  static QString fullExamPrompt(const QString &curriculumTitle, const QString &difficultyProfile,
                                const QString &gradeId, const QString &gradeName, const QString &topic);
  static QString customQuestionBlockPrompt(const QString &gradeTitle, int itemsCount, const QString &questionType,
                                           const QString &topic);
  // The lines of the whole-exam prompt that spell out one blueprint (marks, time, questions).
  static QString buildBlueprintPromptSpec(const ExamBlueprint &blueprint);

  // A new exam built from a whole-exam answer (screened first: ai_exam_items::screened): a new
  // unit whose pools hold the AI items first and the current unit's after them, the sections the
  // answer fills cut to the grade's counts. The current exam is not changed. Values of the wrong
  // JSON kind count as missing, and a choice item that is not whole is left out. The teacher's
  // header and footer (texts, switches, marks line, font scale) carry over.
  static EditableExamState applyAiExamToState(const Json &answer, const EditableExamState &current,
                                              const QString &gradeNameAr);
  // One AI multiple-choice item in the exam's shape: "q", four "options", "correct" 0..3 and,
  // when the input had one, "tag"; nothing when its key is not one of its four distinct options
  // (ai_exam_items::choiceItem).
  static std::optional<Json> normalizeMcq(const Json &item);
};
