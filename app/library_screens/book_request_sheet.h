// The sheet on which a user asks for a book or a note the library lacks: for the grade being
// browsed, without a grade, or from a file's page for that file's grade. The thanks come only
// once the request was really sent.
#pragma once
#include <QCoroTask>
#include <optional>

#include "services/grade_option.h"

class QWidget;

class BookRequestSheet {
 public:
  // Nothing is sent when the sheet is closed or the text is blank.
  static QCoro::Task<> show(QWidget *context, std::optional<GradeDef> grade);
  // The file page's request: the file's grade, "هذا الصف" when it has none.
  static QCoro::Task<> showForFile(QWidget *context, std::optional<GradeDef> grade);
};
