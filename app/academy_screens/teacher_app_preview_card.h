// The builder's live preview: the app's header in its colour (status, lock chip, avatar, name,
// tagline, announcement), its bottom navigation as the switches leave it, and the link row that
// copies the academy link. Rebuilt from the editing state at every change.
#pragma once
#include <QColor>
#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

#include "teacher_accounts/teacher_profile.h"

class QPushButton;
class TeacherAppDraft;

class TeacherAppPreviewCard : public QWidget {
 public:
  TeacherAppPreviewCard(const TeacherAppDraft &draft, const std::optional<TeacherProfile> &profile, const QString &link,
                        const std::function<void()> &copyLink, QWidget *parent = nullptr);
  struct NavigationItem {
    QString label;
    QString icon;
  };
  // The items of the navigation row, for what the switches leave on.
  static QList<NavigationItem> navigationItems(const TeacherAppDraft &draft);

 private:
  // An item of the imitated navigation: its icon over a small label.
  static QWidget *navigationItem(const NavigationItem &item, bool selected, const QColor &theme, QWidget *parent);
  // The link row: a link icon, the link cut to one line and a copy icon; a tap copies the link.
  static QPushButton *linkRow(const QString &link, const QColor &theme, const std::function<void()> &copyLink,
                              QWidget *parent);
};
