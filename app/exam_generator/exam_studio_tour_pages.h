// The six pages of the exam studio tour: title, a static picture of the controls the page
// talks about (rows of pills, some highlighted), the narration and three short points.
#pragma once
#include <QList>
#include <QString>

struct TourMockPill {
  QString text;
  bool highlighted = false;
};

struct TourPoint {
  QString title;
  QString desc;
};

struct TourPage {
  QString title;
  QString mockCaption;                  // a line above the pills, may be empty
  QList<QList<TourMockPill>> mockRows;  // rows of the picture, top to bottom
  QList<TourPoint> points;
  QString speechText;
};

namespace exam_generator {
const QList<TourPage> &examStudioTourPages();
}
