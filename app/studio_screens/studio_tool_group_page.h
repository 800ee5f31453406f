// One category of the studio's tools as a page: the category's description, the lesson the
// studio follows (changeable in a sheet, handed back to the studio as its school-track next
// lesson) and a card per tool, each handed back to the studio to count and open.
#pragma once
#include <QCoroTask>
#include <QString>
#include <QWidget>
#include <functional>

#include "studio/studio_tool_catalogue.h"

struct StudioToolGroupPageInputs {
  StudioToolGroup group;
  QString gradeId;
  int unitNumber = 1;
  int lessonNumber = 1;
  std::function<void(const QString &gradeId, int unitNumber, int lessonNumber)> onContextChanged;
  std::function<void(const StudioToolItem &tool)> onLaunchTool;
};

class QLabel;

class StudioToolGroupPage : public QWidget {
  Q_OBJECT
 public:
  explicit StudioToolGroupPage(StudioToolGroupPageInputs inputs, QWidget *parent = nullptr);

  // "<grade title> • الوحدة <unit> • الدرس <lesson>".
  QString resolvedContextSummary() const;

 private:
  QCoro::Task<> showGroupContextSheet();

  StudioToolGroupPageInputs inputs_;
  QString gradeId_;
  int unitNumber_;
  int lessonNumber_;
  QLabel *context_ = nullptr;
};
