// The AI teacher chat ("أمين المكتبة"): greets with the tip of the day and a welcome for the
// user's role, offers quick prompts, sends each question through the router after matching
// library files, and shows the answers with their file cards. One question is in flight at a
// time; nothing of the chat is stored, so every opening starts a new conversation.
#pragma once
#include <QList>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <functional>
#include <optional>

#include "ai_teacher/ai_chat_message.h"
#include "ai_teacher/ai_teacher_service.h"
#include "platform/ui/cancellable_wait.h"

class QLabel;
class QPlainTextEdit;
class QPropertyAnimation;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

struct AiSmartTeacherInputs {
  PostList posts;  // the library catalogue; may be empty
  QSet<QString> favoriteIds;
  std::function<void(const Post &)> onToggleFavorite;
  std::optional<QString> initialPrompt;
  std::optional<QString> initialRole;
  // What the shell offers: the file page of a library file, and the exam generator (with the
  // template chooser first when asked). Absent: the card has no open button; the generator is
  // the one the shell installed for every chat (`setExamGeneratorOpener`), and with none the
  // generator button is not shown.
  std::function<void(const Post &post, bool favorite)> openFile;
  std::function<void(bool chooseTemplate)> openExamGenerator;
};

class AiSmartTeacherPage : public QWidget {
  Q_OBJECT
 public:
  explicit AiSmartTeacherPage(AiSmartTeacherInputs inputs, QWidget *parent = nullptr);

  // The exam generator of the chats that areas below the shell open (the dictionary, the
  // academy, an online exam's review), which cannot reach the generator themselves. Installed
  // by the shell; an empty opener takes it away.
  static void setExamGeneratorOpener(std::function<void(bool chooseTemplate)> open);

  // What the screen holds, for the shell's tests and its own.
  const QList<AiChatMessage> &messages() const { return messages_; }
  const QString &userRole() const { return userRole_; }
  bool isBusy() const { return answerWait_.isRunning(); }
  CancellableWait &answerWait() { return answerWait_; }
  bool quickPromptsShown() const { return showQuickPrompts_; }
  QStringList shownQuickPrompts() const;

  // Sends the text (or the field's text when none is given), as the send button does.
  void sendMessage(const std::optional<QString> &text = std::nullopt);
  void startNewConversation();
  void selectRole(const QString &role);

 protected:
  void showEvent(QShowEvent *event) override;

 private:
  // Adds the message and its row, and brings the list to its end.
  void addMessage(AiChatMessage message);
  void rebuildQuickPrompts();
  void refreshHeader();
  void scrollToBottom();
  void animateToBottom();

  AiSmartTeacherInputs inputs_;
  QList<AiChatMessage> messages_;
  QString userRole_;
  bool showQuickPrompts_ = true;
  CancellableWait answerWait_;
  bool initialPromptSent_ = false;
  bool scrollPending_ = false;  // the list goes on to its end until it has reached it

  QLabel *subtitle_ = nullptr;
  QWidget *quickPromptRow_ = nullptr;
  QScrollArea *quickPromptScroll_ = nullptr;
  QScrollArea *messageScroll_ = nullptr;
  QPropertyAnimation *scrollAnimation_ = nullptr;
  QVBoxLayout *messageColumn_ = nullptr;
  QPlainTextEdit *input_ = nullptr;
  QPushButton *sendButton_ = nullptr;
};
