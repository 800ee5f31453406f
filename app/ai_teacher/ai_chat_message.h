// One message of the AI teacher chat.
#pragma once
#include <QString>

#include "library/post.h"

// The longest question the chat sends, in characters: a typed question fits many times over, and
// so does the question a result tab hands over with its options and explanation;
// nothing larger is laid out in a bubble, searched for files or put into a request. The field
// counts it and a longer one is refused with the text kept.
inline constexpr qsizetype kAiQuestionMaxChars = 4000;

struct AiChatMessage {
  QString text;
  bool isUser = false;
  PostList matchedPosts;          // the library files shown as cards under a teacher message
  bool offersRoleChoice = false;  // the role question: shows role buttons, never sent to an AI service
  // Shown above a teacher message: why the AI did not answer (the text, if any, stands in). It
  // is the app's word, never sent to an AI service.
  QString notice;
};
