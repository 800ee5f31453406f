// The student's study tools: the chosen exam-countdown target and today's focus sessions.
#pragma once
#include <QCoroTask>
#include <QString>

class StudyToolsService {
 public:
  static int selectedExamTargetIndex();
  static int completedSessionsToday();
  static QCoro::Task<> init();
};
