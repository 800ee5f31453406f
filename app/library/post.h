// One file of the library catalogue.
#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/json.h"
#include "shell/services/grade_option.h"

struct Post {
  QString id;
  QString title;
  QString articleUrl;
  QString image;
  QString summary;
  QStringList labels;
  std::optional<GradeDef> grade;
  QString term;
  QString kind;
  QString author;
  QString pageCount;
  QString fileSize;
  std::optional<QDateTime> published;

  // The catalogue JSON form; the grade is stored as "gradeId".
  static Post fromJson(const Json &object);
  Json toJson() const;
};

using PostList = QList<Post>;
