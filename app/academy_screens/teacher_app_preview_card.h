// The builder's live preview: the app's header in its colour (status, lock chip, avatar, name,
// tagline, announcement), its bottom navigation as the switches leave it, and the link row that
// copies the academy link. Rebuilt from the editing state at every change.
#pragma once
#include <QWidget>
#include <functional>
#include <optional>

#include "teacher_accounts/teacher_profile.h"

class TeacherAppDraft;

class TeacherAppPreviewCard : public QWidget {
 public:
  TeacherAppPreviewCard(const TeacherAppDraft &draft, const std::optional<TeacherProfile> &profile, const QString &link,
                        const std::function<void()> &copyLink, QWidget *parent = nullptr);
  // The labels of the navigation row, for what the switches leave on.
  static QStringList navigationLabels(const TeacherAppDraft &draft);
};
