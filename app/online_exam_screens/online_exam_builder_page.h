// The teacher's screen for composing an online exam and publishing it with a share code, two
// links and a feed post. Nothing is kept on the device: leaving before publishing discards it.
#pragma once
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "online_exams/online_exam_data.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QComboBox;
class QCheckBox;
class QVBoxLayout;
class ChoiceChips;

struct OnlineExamBuilderInputs {
  std::optional<QString> initialPostText;
  std::optional<QString> initialGradeTitle;
  std::optional<QString> initialPasscode;
  std::optional<QString> initialAudience;
};

class OnlineExamBuilderPage : public QWidget {
  Q_OBJECT
 public:
  explicit OnlineExamBuilderPage(OnlineExamBuilderInputs inputs = {}, QWidget *parent = nullptr);

  const QList<OnlineExamQuestion> &questions() const { return questions_; }
  void setQuestions(QList<OnlineExamQuestion> questions);
  QString selectedGradeTitle() const { return gradeTitle_; }
  QString selectedBankGradeId() const { return bankGradeId_; }
  QString visibility() const { return visibility_; }
  int timeLimitMinutes() const { return timeLimit_; }
  bool isPublishing() const { return publishing_; }
  // The exam the screen would publish now, before the service fills id, code and post.
  OnlineExamData composedExam() const;

  void onGradeChanged(const QString &title);
  QCoro::Task<> openManualQuestionEditor(std::optional<int> editIndex = std::nullopt);
  QCoro::Task<> openQuestionBankPicker();
  QCoro::Task<> openAiGeneratorSheet();
  QCoro::Task<> publishExam();
  // The question at `from` put at `to`, counted in the list without it.
  void moveQuestion(int from, int to);
  void removeQuestion(int index);

  // Called with the stored exam once it is published and the share sheet has closed.
  std::function<void(const OnlineExamData &)> onPublished;

 private:
  QWidget *buildSettings();
  QWidget *buildQuestionsCard();
  void rebuildList();
  void refreshCounters();
  // Whether leaving now drops something the teacher made: a question, a title or a changed message.
  bool holdsDraft() const;

  QString gradeTitle_;
  QString initialPostText_;
  QString bankGradeId_;
  QString visibility_ = QStringLiteral("public");
  int timeLimit_ = 10;
  bool publishing_ = false;
  QList<OnlineExamQuestion> questions_;

  QLineEdit *title_ = nullptr;
  QPlainTextEdit *postText_ = nullptr;
  QLineEdit *passcode_ = nullptr;
  QLineEdit *unitLabel_ = nullptr;
  QComboBox *grade_ = nullptr;
  ChoiceChips *audience_ = nullptr;
  ChoiceChips *time_ = nullptr;
  QWidget *advanced_ = nullptr;
  QCheckBox *shuffleQuestions_ = nullptr;
  QCheckBox *shuffleOptions_ = nullptr;
  QCheckBox *allowRetake_ = nullptr;
  QCheckBox *showAnswers_ = nullptr;
  QLabel *counter_ = nullptr;
  QVBoxLayout *list_ = nullptr;
  QPushButton *publish_ = nullptr;
};
