// A learning tool opened from a teacher's academy: a strip in the teacher's colour with the
// teacher's avatar, "<app name> • <student name>" and the pill "تطبيق المعلم", the tool below.
#pragma once
#include <QWidget>
#include <optional>

class AcademyToolFrame : public QWidget {
 public:
  AcademyToolFrame(QWidget *tool, const QColor &theme, const QString &appName, const QString &photoUrl,
                   const std::optional<QString> &studentName, QWidget *parent = nullptr);
  QString titleText() const { return title_; }
  QWidget *tool() const { return tool_; }

 private:
  QString title_;
  QWidget *tool_;
};
