// One message row of the AI teacher chat: the user's text in a filled bubble on the end side;
// the teacher's answer beside the avatar with English lines set apart left to right, a link
// that reads the English aloud, the role buttons of the role question, and the matched
// library files as cards. All text is plain and selectable: nothing in an answer is rich text.
#pragma once
#include <QWidget>
#include <functional>

#include "ai_teacher/ai_chat_message.h"

class CancellableWait;

struct AiChatBubbleActions {
  std::function<void(const QString &role)> chooseRole;
  std::function<void(const Post &post)> openFile;  // absent: the cards have no open button
};

class AiChatBubble : public QWidget {
  Q_OBJECT
 public:
  AiChatBubble(const AiChatMessage &message, const AiChatBubbleActions &actions, QWidget *parent = nullptr);

  // The avatar of the teacher persona: the app's image when the bundle has it, else a drawn badge.
  static QWidget *avatar(QWidget *parent);
  // The row shown while an answer is being prepared.
  // The librarian's avatar beside the answer's wait (what it waits for, how long it may take,
  // its cancel), shown only while the wait runs.
  static QWidget *busyRow(CancellableWait &wait, QWidget *parent);
};
