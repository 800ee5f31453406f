// The six pages of the exam studio tour: an icon and accent, title, a static picture of the controls the page
// talks about (rows of pills, some highlighted), the narration and three short points.
#pragma once
#include <QList>
#include <QRgb>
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
  QString icon;  // one of the kit's drawn icons, beside the title
  QRgb accent;   // the title strip's and the points' colour
  QString title;
  QString mockCaption;                  // a line above the pills, may be empty
  QList<QList<TourMockPill>> mockRows;  // rows of the picture, top to bottom
  QList<TourPoint> points;
  QString speechText;
};

namespace exam_generator {
const QList<TourPage> &examStudioTourPages();
}
