// What the profile editor's safety rows reach outside this area: the block list and the
// interaction notification switches belong to the community feature, which sits above the
// teacher accounts' screens and hands its sheets and its block count in here.
#pragma once
#include <QWidget>
#include <functional>

#include "platform/core/observable.h"

struct TeacherEditorHooks {
  std::function<void(QWidget *context)> openBlockedUsers;
  std::function<void(QWidget *context)> openNotificationPrefs;

  static TeacherEditorHooks &instance();
  // How many users the signed-in teacher has blocked; the block list's owner keeps it current.
  static Observable<int> &blockedUsersCount();
};
