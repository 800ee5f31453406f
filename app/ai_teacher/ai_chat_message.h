// One message of the AI teacher chat.
#pragma once
#include <QString>

#include "library/post.h"

struct AiChatMessage {
  QString text;
  bool isUser = false;
  PostList matchedPosts;          // the library files shown as cards under a teacher message
  bool offersRoleChoice = false;  // the role question: shows role buttons, never sent to an AI service
};
