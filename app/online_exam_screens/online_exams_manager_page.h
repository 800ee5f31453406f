// The signed-in teacher's own online exams with their results at a glance: create, open the
// results (where it is closed or reopened), share, delete.
#pragma once
#include <QCoroTask>
#include <QList>
#include <QWidget>

#include "online_exams/online_exam_data.h"

class QVBoxLayout;

class OnlineExamsManagerPage : public QWidget {
  Q_OBJECT
 public:
  explicit OnlineExamsManagerPage(QWidget *parent = nullptr);

  bool isLoading() const { return loading_; }
  const QList<OnlineExamData> &exams() const { return exams_; }

  QCoro::Task<> load();
  QCoro::Task<> openBuilder();
  QCoro::Task<> deleteExam(OnlineExamData exam);

 private:
  void rebuild();
  QWidget *examCard(const OnlineExamData &exam, QWidget *parent);

  bool loading_ = true;
  int generation_ = 0;
  QList<OnlineExamData> exams_;
  QVBoxLayout *body_ = nullptr;
};
