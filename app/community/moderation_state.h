// The moderation service's private state, shared by its source files.
#pragma once
#include <QString>

#include "platform/cloud/listener_registration.h"

class CollectionReference;

namespace moderation {
struct State {
  bool started = false;
  QString myBlocksUid;
  ListenerRegistration myBlocks;
  QString blockedByKeys;
  ListenerRegistration blockedBy;
};
State &state();
void log(const QString &operation, const QString &error);
// The signed-in teacher's name as the community shows it.
QString signedInName();
CollectionReference blocks();
}  // namespace moderation
