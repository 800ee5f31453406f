// The exam a teacher edits: one unit (or a cumulative unit), the header texts, each question's
// title and marks, the bank items chosen for every section, the model letter and difficulty.
// It lives in memory only. Every operation is deterministic: the same unit, letter and profile
// always give the same exam.
#pragma once
#include <QList>
#include <QMap>
#include <QString>
#include <functional>
#include <optional>

#include "curriculum_units/modern_unit_data.h"
#include "exam_document/exam_document_content.h"
#include "exam_document/exam_enums.h"
#include "exam_document/exam_grade_family.h"
#include "exam_document/exam_page_layout.h"
#include "exam_document/exam_section_plan.h"
#include "exam_document/prep_exam_blocks.h"
#include "exam_document/exam_blueprint.h"
#include "platform/core/json.h"

// The content of one printed question block; every field may stay at its default.
struct ExamBlockContent {
  QList<ExamSubItem> items;
  std::optional<QString> passageOrDialogueText;
  QStringList wordBank;
  int writingLinesCount = 0;
  std::optional<QString> writingTopicHint;
  bool isContinuationBlock = false;
  QStringList blankAnswers;  // the key's answers of the text's numbered blanks
};

// The exam state constructor's named arguments, with their defaults.
struct EditableExamStateOptions {
  bool isAdvancedLevel = false;
  QString advancedBookName;
  QString advancedNovelName;
  ExamDifficultyProfile difficultyProfile = ExamDifficultyProfile::ministryBalanced;
  double fontScale = 1.02;
  QString termHeaderEn = defaultExamTerm();
  QString schoolName;
  QString teacherPhone;
  QString footerMessage;
  ExamHeaderVisibility visibility;
  // The preparatory exam blocks (dialogues, prep3 stories and models); the built-in bank when absent.
  PrepExamBlocksRef prepBlocks;
  // The units of a grade, for switching the set book; without it the curriculum bank's units.
  std::function<QList<ModernUnitData>(const QString &gradeId)> unitsForGrade;
  // Heights for the page distribution; without it every block takes no room, so the automatic
  // distribution keeps all blocks on the first page (pins and added pages still apply).
  ScaledBlockHeightEstimate blockHeightEstimate;
};

class EditableExamState {
 public:
  using Options = EditableExamStateOptions;

  EditableExamState(const QString &teacherName, const ModernUnitData &unit, const Options &options = Options());

  // The grade's blueprint, looked up afresh on every read.
  const ExamBlueprint &blueprint() const;
  // The section plan of the exam's form (grade and level).
  ExamSectionPlan sectionPlan() const { return examSectionPlan(unit.gradeId, isAdvancedLevel); }
  // The title and marks of question `number` (1 to 8); a number outside reads as an empty
  // heading and cannot be written.
  ExamQuestionHeading &question(int number);
  const ExamQuestionHeading &question(int number) const;
  // The marks of several questions added up.
  int marksOf(const QList<int> &numbers) const;
  void applyStageSpecifications();
  void resetToDefault();

  void applyModelLetter(const QString &letter);
  void applyDifficultyProfile(ExamDifficultyProfile profile);
  // Re-rolls every section through the swaps below.
  void randomizeAllQuestions();

  // Bank picks: one pool item into one slot; a slot or pool index out of range does nothing.
  void selectMcqFromBank(qint64 slot, qint64 poolIndex);
  // The punctuation pick indexes punctuationListPool().
  void selectPunctuationFromBank(qint64 slot, qint64 poolIndex);
  void selectBracketFromBank(qint64 slot, qint64 poolIndex);
  // The punctuation pool items that the exam's punctuation list may hold: for a punctuation
  // question the sentences to punctuate, never a story question; for a story question the story
  // items, or the whole pool when none is tagged as one.
  QList<Json> punctuationListPool() const;
  // The bank the bracket question swaps and picks from: the prep3 models' sentences or the
  // unit's bracket pool.
  QList<Json> bracketBank() const { return prep3OrBracketPool(false); }
  // The next group, text, passage, dialogue or story block.
  void swapListening();
  void swapBoxFill();
  void swapComprehension();
  void swapDialogue();
  void swapPrep3Story();
  // Another pool item for one slot, never one that another slot of the list already shows.
  void swapMcq(qint64 slot);
  void swapMrq(qint64 slot);
  void swapPunctuation(qint64 slot);
  void swapBracket(qint64 slot);
  void swapRewrite(qint64 slot);
  void swapReorder(qint64 slot);
  void swapTranslation(qint64 slot);
  // Every item of one question, numbered as the grade's editor numbers them.
  void swapEntireQuestionSection(int questionNumber);
  // The grade's set book, and switching the preparatory pair's story question to another one.
  QString assignedStoryName() const;
  void switchAssignedStory(const QString &storyName);

  // Choices by position; an empty pool gives a placeholder, an index beyond it is clamped.
  void selectListening(qint64 index);
  void selectBoxFill(qint64 index);
  void selectComprehension(qint64 index);
  void selectParagraph(qint64 index);
  void selectDialogue(qint64 index);
  void selectPrep3Story(qint64 index);

  // The rewrite question shows the bracket items in several grades: then both names are one list.
  QList<Json> &selectedRewriteItems() { return rewriteSharesBrackets_ ? selectedBracketItems : rewriteItems_; }
  const QList<Json> &selectedRewriteItems() const {
    return rewriteSharesBrackets_ ? selectedBracketItems : rewriteItems_;
  }
  bool rewriteSharesBracketList() const { return rewriteSharesBrackets_; }
  void setSharedRewriteAndBrackets(const QList<Json> &items);
  void setSelectedRewriteItems(const QList<Json> &items);

  // The printable document of the exam as it stands; rewrites lastGeneratedBlocks and the
  // automatic pages. isModelB asks for model B while the state is on A; an override letter
  // forces the header's model mark.
  ExamDocumentContent toExamDocumentContent(bool isModelB = false,
                                            const std::optional<QString> &overrideModelLetter = std::nullopt);
  // One printed block of question `number`, carrying the layout tweak filed for `key`.
  ExamQuestionBlock buildBlock(const QString &key, int marks, int number, const QString &title,
                               const ExamBlockContent &content = {}) const;
  // The tweak of the block's own key, else of its question number, else none.
  QuestionLayoutAdjustment getAdjustmentForBlock(const QString &key) const;

  // Page layout: pins, page count, layout tweaks, and where the last build put each block.
  // Every change redistributes the last build's blocks at the current font scale.
  const ExamPageLayout &pageLayout() const { return layout_; }
  const QList<ExamBlockItem> &lastGeneratedBlocks() const { return layout_.lastGeneratedBlocks; }
  // The blocks of the last build, building the document first when there is none yet.
  const QList<ExamBlockItem> &getActiveBlocks();
  int totalPagesCount();
  int getBlockPage(const QString &key, qint64 defaultPage) const { return layout_.getBlockPage(key, defaultPage); }
  void moveBlockToNextPage(const QString &key, qint64 defaultPage);
  void moveBlockToPrevPage(const QString &key, qint64 defaultPage);
  void setBlockPage(const QString &key, qint64 page);
  void addPage();
  void removePage();
  void resetBlockPages();
  void updateBlockAdjustment(const QString &key,
                             const std::function<QuestionLayoutAdjustment(QuestionLayoutAdjustment)> &change);
  void resetBlockAdjustment(const QString &key);
  // Replaces every tweak filed by question number; tweaks of single blocks stay.
  void replaceQuestionAdjustments(const QMap<int, QuestionLayoutAdjustment> &adjustments);
  // Puts back a layout of the undo history; the next build redistributes the pages.
  void restoreLayout(const ExamLayoutSnapshot &snapshot);
  void setBlockHeightEstimate(const ScaledBlockHeightEstimate &estimate);

  // Plain texts of the exam: the student's paper, the listening script and the answer key.
  QString generateStudentPaperText() const;
  QString getListeningMaterialText() const;
  QString generateModelAnswerText() const;

  ExamGradeFamily family() const { return examGradeFamily(unit.gradeId); }
  const PrepExamBlocks &prepBlocks() const { return *prepBlocks_.value; }

  bool operator==(const EditableExamState &) const = default;

  ModernUnitData unit;
  ExamType examType = ExamType::fullMonthlyExam;
  bool isAdvancedLevel = false;
  QString advancedBookName;
  QString advancedNovelName;
  QString gradeHeaderEn;
  QString unitTitle;
  QString termHeaderEn;
  QString teacherName;
  int totalMarks = 30;
  ExamHeaderVisibility visibility;
  QString ministryName = QStringLiteral("Ministry of Education & Technical Education");
  QString directorateName = QStringLiteral("Directorate of Education");
  QString schoolName;
  QString gradeTermLine;
  QString timeAllowed = QStringLiteral("1.5 Hours");
  QString teacherPhone;
  QString footerMessage;
  QString studentNameLabel = QStringLiteral("Student Name");
  QString classLabel = QStringLiteral("Class");
  QString seatNumberLabel = QStringLiteral("Seat No.");
  QString modelLetter = QStringLiteral("A");
  // Questions 1 to 8, read and written through question(n).
  ExamQuestionHeadings questionHeadings = initialQuestionHeadings();
  // Question 4's other titles: as a reading passage, its questions block, and as a rewrite question.
  QString q4PassageTitle = QStringLiteral("4. Read the following text:");
  QString q4QuestionsTitle = QStringLiteral("4. Answer the questions based on the text:");
  QString q4RewriteTitle = QStringLiteral("4. Rewrite the following sentences to give the same meaning:");
  int writingLines = 6;
  ExamStyleTemplate styleTemplate = ExamStyleTemplate::modernClean;
  ExamDifficultyProfile difficultyProfile = ExamDifficultyProfile::ministryBalanced;
  double fontScale = 1.02;
  double globalLineSpacingDelta = 0.0;

  qint64 selectedListeningIndex = 0;
  QString listeningScript;
  QList<Json> listeningQuestions;
  QList<Json> selectedMcqs;
  qint64 selectedBoxFillIndex = 0;
  Json selectedBoxFill = Json::object();
  qint64 selectedDialogueIndex = 0;
  Json selectedDialogue = Json::object();
  qint64 selectedStoryIndex = 0;
  Json selectedStory = Json::object();
  qint64 selectedComprehensionIndex = 0;
  Json selectedComprehension = Json::object();
  QList<Json> selectedBracketItems;
  QList<Json> selectedReorderItems;
  QList<Json> selectedPunctuationItems;
  QList<Json> selectedMrqs;
  QList<Json> selectedTranslations;
  qint64 selectedParagraphIndex = 0;
  Json selectedParagraph = Json::object();

 private:
  // Hands the layout the height estimate at the current font scale and line spacing.
  ExamPageLayout &layoutForChange();
  QList<ExamBlockItem> examFormBlocks() const;

  void resetAdvancedSelections();
  void resetNormalSelections(const QList<Json> &orderedMcqs, const QList<Json> &orderedBrackets);
  void applyAdvancedModel(int offset, bool odd);
  void applyNormalModel(int offset, bool odd);
  void runModelVariantStep(const QString &letter);
  void swapAll(void (EditableExamState::*swap)(qint64), const QList<Json> &list);
  void reroll(ExamSelection selection);
  void nextPrompt();
  QList<Json> prep3OrBracketPool(bool rewrite) const;

  QList<Json> rewriteItems_;
  bool rewriteSharesBrackets_ = false;
  // Where the exam reads its content from is not part of the exam's value.
  template <typename T>
  struct Source {
    T value;
    bool operator==(const Source &) const { return true; }
  };
  Source<PrepExamBlocksRef> prepBlocks_;
  Source<std::function<QList<ModernUnitData>(const QString &)>> unitsForGrade_;
  Source<ScaledBlockHeightEstimate> heightEstimate_;
  ExamPageLayout layout_{BlockHeightEstimate()};
};
