// The AI teacher's curriculum engine: reads a question (normalised Arabic, grade, unit, whether
// it asks for files), builds the curriculum context of the public chat service and asks it, and
// answers offline from the curriculum, the question banks, the dictionary and fixed texts.
// Static operations only; the one piece of state is the flag of the one-time content load.
#pragma once
#include <QCoroTask>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>

struct LibrarianHistoryEntry {
  QString role;  // "user" for the learner, anything else for the teacher's answers
  QString text;
};

class SmartLibrarianEngine {
 public:
  // Query analysis.
  static QCoro::Task<> ensureInitialized();
  static QString normalizeAr(const QString &text);
  static std::optional<QString> detectGradeId(const QString &question);
  static std::optional<int> detectUnitNumber(const QString &question);
  static QString gradeArabicLabel(const std::optional<QString> &gradeId);
  static bool isExplicitFileSearch(const QString &question);

  // Curriculum context and the public chat service.
  static QCoro::Task<std::optional<QString>> callLiveAiWithRag(QList<LibrarianHistoryEntry> history, QString question,
                                                               QString userRole);
  static QCoro::Task<QString> buildCurriculumRagContext(QString question, QString userRole);
  static std::optional<QString> findBestMatchingQuestionInBanks(const QString &question,
                                                                const std::optional<QString> &gradeId);
  static double tokenOverlapScore(const QSet<QString> &queryTokens, const QString &candidate);
  static QSet<QString> tokensOf(const QString &text);
  static QString explainMcqChoice(const QString &question, const QString &answer, const QString &grammar);

  // The offline expert.
  static QCoro::Task<QString> generateExpertCurriculumResponse(QString question, QString userRole);
  // The expert's answer to the question itself; nothing when only the general help text (what
  // the librarian can do) would answer, which is no answer to stand in for the AI's.
  static QCoro::Task<std::optional<QString>> expertAnswerFor(QString question, QString userRole);
  static std::optional<QString> trySolveQuestionIntelligently(const QString &text,
                                                              const std::optional<QString> &gradeId);
  static std::optional<QString> analyzeUnseenEnglishQuestion(const QString &text);
  static QString buildTeacherLessonPlanResponse(const std::optional<QString> &gradeId);
  // The dictionary card of the word or phrase asked about; nothing when the dictionary holds no
  // entry for that term itself (only for a word of it, or a near spelling).
  static QCoro::Task<std::optional<QString>> tryTranslateOrExplainVocabulary(QString question);
  static QString buildFullGradeCurriculumOverview(const std::optional<QString> &gradeId);
  static QCoro::Task<QString> buildContextualSmartFallback(QString question, std::optional<QString> gradeId);

  // The grammar encyclopedia and the unit guide.
  static std::optional<QString> matchAndExplainGrammarRules(const QString &normalized, const QString &lower,
                                                            const QString &label);
  static QString buildUnitExplanationResponse(int number, const std::optional<QString> &gradeId);

  // Writing and story answers.
  static bool isParagraphOrWritingQuery(const QString &normalized, const QString &lower);
  static QCoro::Task<QString> buildDynamicParagraphResponse(QString question, std::optional<QString> gradeId);
  static QString mapCommonArabicTopicToEnglish(const QString &topic);
  static QString capitalizeTitle(const QString &text);
  static bool isStoryOrNovelQuery(const QString &normalized, const QString &lower);
  static QString buildStoryExpertResponse(const QString &question, const std::optional<QString> &gradeId);

  // The public chat-completion endpoint ("endpoints.chatFallback" with the path "/openai");
  // empty when not configured.
  static QString liveChatEndpoint();

  static void resetForTesting();
};
