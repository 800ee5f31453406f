// The author banner of a file's page: a teacher's picture, name and "صفحة المعلم" when the file
// names its teacher; otherwise the way into the directory of English teachers. The whole banner
// is one button.
#pragma once
#include "platform/ui/card_button.h"

class FileAuthorBanner : public CardButton {
  Q_OBJECT
 public:
  explicit FileAuthorBanner(const QString &author, QWidget *parent = nullptr);
  // True when it leads to the author's own page, false when to the directory.
  bool leadsToTeacher() const { return teacher_; }

 private:
  bool teacher_;
};
