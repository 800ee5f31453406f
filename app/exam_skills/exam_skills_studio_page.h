// The exam skills studio: a writing coach with an instant offline check and AI marking, a
// dialogue drill and a rewrite drill on the selected grade's unit. Nothing is stored.
#pragma once
#include <QCoroTask>
#include <QList>
#include <QWidget>
#include <optional>

#include "exam_skills/writing_offline_evaluation.h"
#include "platform/core/json.h"
#include "platform/ui/cancellable_wait.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QVBoxLayout;
class UnifiedCurriculumSelector;

class ExamSkillsStudioPage : public QWidget {
  Q_OBJECT
 public:
  enum class Mark { none, right, wrong };

  ExamSkillsStudioPage(int initialTab, const std::optional<QString> &gradeId, int unitNumber,
                       QWidget *parent = nullptr);

  const QString &gradeId() const { return gradeId_; }
  int unitNumber() const { return unitNumber_; }
  const QString &stageKey() const { return stageKey_; }
  int currentTab() const;
  void showTab(int index);

  void selectGrade(const QString &gradeId);
  void selectUnit(int unitNumber);
  void setStage(const QString &stageKey);

  // Writing coach.
  QPlainTextEdit *draftField() const { return draft_; }
  void insertChip(const QString &chip);
  void checkOffline();
  QCoro::Task<> evaluateDraftWithAi();
  const std::optional<WritingOfflineEvaluation> &evaluation() const { return evaluation_; }
  const std::optional<QString> &aiFeedback() const { return aiFeedback_; }
  bool isAiBusy() const { return aiWait_.isRunning(); }
  CancellableWait &aiWait() { return aiWait_; }

  // Dialogue drill.
  QList<Json> dialogues() const;
  Json currentDialogue() const;
  QLineEdit *blankField(int index) const { return blanks_.value(index); }
  void checkDialogue();
  void nextDialogue();
  void toggleModelAnswers();
  const QList<Mark> &blankResults() const { return blankResults_; }
  bool answersShown() const { return answersShown_; }

  // Rewrite drill.
  QList<Json> rewrites() const;
  Json currentRewrite() const;
  QLineEdit *rewriteField() const { return rewriteAnswer_; }
  void checkRewrite();
  void nextRewrite();
  Mark rewriteResult() const { return rewriteResult_; }

 signals:
  void changed();

 private:
  void resetDrills();
  void rebuildWriting();
  void rebuildEvaluation();
  void rebuildDialogue();
  void rebuildRewrite();
  void refreshCounter();
  QWidget *selectorRow(QWidget *parent);
  void refreshSelectors();

  QString gradeId_;
  int unitNumber_ = 1;
  QString stageKey_ = QStringLiteral("prep");
  std::optional<WritingOfflineEvaluation> evaluation_;
  std::optional<QString> aiFeedback_;
  CancellableWait aiWait_;
  int dialoguePosition_ = 0;
  bool answersShown_ = false;
  QList<Mark> blankResults_;
  int rewritePosition_ = 0;
  Mark rewriteResult_ = Mark::none;

  QTabBar *tabs_ = nullptr;
  QStackedWidget *pages_ = nullptr;
  QVBoxLayout *writingColumn_ = nullptr;
  QVBoxLayout *evaluationColumn_ = nullptr;
  QVBoxLayout *dialogueColumn_ = nullptr;
  QVBoxLayout *rewriteColumn_ = nullptr;
  QPlainTextEdit *draft_ = nullptr;
  QLabel *counter_ = nullptr;
  QPushButton *aiButton_ = nullptr;
  QList<QLineEdit *> blanks_;
  QList<UnifiedCurriculumSelector *> selectors_;
  QLineEdit *rewriteAnswer_ = nullptr;
};
