// How one question typed into the AI teacher chat is answered: an offline exam for exam
// requests, the AI proxy with the recent conversation, an offline answer about library files,
// the public chat with curriculum context, and the offline curriculum expert, in that order;
// the first that gives a text wins, so there is always an answer. An AI that was asked and failed
// is said, with why, above the offline answer. Also the request classifiers, the library file
// matcher and the bilingual text helpers of the chat screen.
#pragma once
#include <QCoroTask>
#include <QList>
#include <QString>
#include <optional>

#include "ai_teacher/ai_chat_message.h"
#include "platform/core/json.h"
#include "services/ai_answer_bounds.h"
#include "services/grade_option.h"

// An answer of the chat: its text, never empty, and when an AI service was asked and did not
// answer, the notice that says so and why above the offline text.
struct AiTeacherAnswer {
  QString text;
  QString notice;
};

class AiTeacherService {
 public:
  static constexpr int proxyTimeoutMs = 22000;
  static constexpr int proxyHistoryWindow = 6;
  // The longest a question may wait: the proxy, then the public chat with its context.
  static constexpr int longestWaitMs = 40000;
  // What a chat bubble can hold of an AI answer (the request asks for 2,048 tokens).
  static constexpr AiAnswerBounds answerBounds{.mostChars = 12000};

  // The answer; an AI answer longer than a bubble holds is answered by the sentence that says so.
  static QCoro::Task<AiTeacherAnswer> askAi(std::optional<GradeDef> grade, std::optional<QString> term,
                                            QList<AiChatMessage> history, PostList matchedPosts, QString question,
                                            QString userRole);

  // Request classifiers.
  static bool isExamGenerationRequest(const QString &text);
  static bool isEducationalExplanationRequest(const QString &text);
  static bool userExplicitlyRequestedFiles(const QString &text);

  // Library file matching.
  static PostList findMatchingPosts(const QString &question, const PostList &catalogue);
  static std::optional<GradeDef> detectGrade(const QString &text);
  static std::optional<QString> detectTerm(const QString &text);

  // The answers of the routes that need no network, and the proxy request's parts.
  static QCoro::Task<QString> offlineExamAnswer(QString question);
  static QString offlineSmartAnswer(const std::optional<GradeDef> &grade, const std::optional<QString> &term,
                                    const PostList &matchedPosts, const QString &question, const QString &userRole);
  static Json proxyContents(const QList<AiChatMessage> &history, const QString &question);
  static QString systemInstruction(const std::optional<GradeDef> &grade, const std::optional<QString> &term,
                                   const PostList &matchedPosts, bool filesFound, bool filesAsked,
                                   const QString &userRole);
  static QString cleanAiOutput(const QString &text);
  // What the chat says above the offline answer when the AI was asked and gave nothing: why.
  static QString aiFailureNotice(const QString &reason);
  // The exam's grade key and unit number as the offline exam reads them from the question; the
  // key is "p4" when the question names no stage.
  static QString offlineExamGradeKey(const QString &question);
  static std::optional<QString> offlineExamNamedGradeKey(const QString &question);
  static int offlineExamUnitNumber(const QString &question);

  // Bilingual text of the chat screen.
  static bool hasEnglishText(const QString &text);
  static bool isMostlyEnglishLine(const QString &line);
  static QString extractEnglishText(const QString &text);
  static QString isolateInlineEnglishInArabic(const QString &text);
};
