// The grades a user can prefer (fourteen fixed entries) and the grades of the library
// (fifteen). Their ids (p1-p6, m1-m3, s1-s3, kg, kg1, kg2, general) are not curriculum ids.
#pragma once
#include <QColor>
#include <QList>
#include <QString>

struct GradeOption {
  QString gradeId;
  QString gradeTitle;
  QString stageTitle;
  QString shortLabel;
  QString icon;  // icon name: "workspace_premium", "menu_book", "school", "child_care", "auto_awesome"
  QColor color;

  bool operator==(const GradeOption &other) const { return gradeId == other.gradeId; }
};

struct GradeDef {
  QString gradeId;
  QString title;
  QString stage;
  QString shortLabel;

  QColor stageColor() const;
  QString stageIcon() const;
};

const QList<GradeOption> &allGradeOptions();
const QList<GradeDef> &libraryGrades();
