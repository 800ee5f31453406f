/*
 * Draws named icons as vector shapes on a 24 by 24 grid and hands them out as pixmaps or icons. A
 * table pairs each name with a drawing function; a name with the outlined ending finds the same
 * function and merely switches the flag in its Pen. Icons::icon asks Icons::pixmap for two
 * resolutions, and pixmap prepares a transparent picture and a scaled painter before it runs the
 * drawing. Order counts inside a drawing, because detail cuts through whatever is already painted.
 * The state that lasts between calls is the table, built on the first lookup and then only read,
 * and a cache of finished icons used on the application's thread alone.
 */
#include "platform/ui/icons.h"

#include <QCoreApplication>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QThread>
#include <QTransform>
#include <functional>
#include <utility>

#include "platform/ui/ui_log.h"

namespace {
// One drawing: the painter is scaled to the 24-unit grid, its pen and brush set to the colour.
struct Pen {
  // Borrowed from Icons::pixmap for the length of one drawing. Being a reference, it can be
  // changed through the const Pen a drawing receives, so a drawing that alters the painter's state
  // has to put it back.
  QPainter &p;
  // Set when the requested name carries the outlined ending; body and detail choose their form by
  // it, while line ignores it.
  bool outlined;

  // The main body: filled, or only its outline.
  void body(const QPainterPath &path) const {
    // The stroke is centred on the path, so an outlined body reaches 1 unit further out on each
    // side than the filled one: half of the 2-unit pen.
    if (outlined) {
      p.strokePath(path, p.pen());
    } else {
      p.fillPath(path, p.brush());
    }
  }
  // A detail inside a body: cut out of a filled body, drawn in colour inside an outlined one.
  void detail(const QPainterPath &path, bool asLine = false) const {
    // Clear mode erases every pixel the shape covers, not just those of the latest body. A detail
    // must therefore come after the body it cuts, and anything meant to show inside the hole must
    // be drawn after the detail. The save and restore keep the mode from leaking out, since
    // otherwise all later shapes would erase as well.
    if (!outlined) {
      p.save();
      p.setCompositionMode(QPainter::CompositionMode_Clear);
      if (asLine) {
        // The colour has no effect in Clear mode; what matters is the width, taken from the
        // painter's own pen so that a cut line is as thick as a drawn one.
        p.strokePath(path, QPen(Qt::black, p.pen().widthF(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      } else {
        p.fillPath(path, Qt::black);
      }
      p.restore();
    } else if (asLine) {
      p.strokePath(path, p.pen());
    } else {
      p.fillPath(path, p.brush());
    }
  }
  // Looks the same in both forms, which suits open strokes that have no inside to fill.
  void line(const QPainterPath &path) const { p.strokePath(path, p.pen()); }
};

// Joins the points in the order given. Pass closed as false for a stroke: with the default, a tick
// or chevron would gain a line from its last point back to its first. An empty list gives an empty
// path.
QPainterPath polygon(std::initializer_list<QPointF> points, bool closed = true) {
  QPainterPath path;
  bool first = true;
  for (const QPointF &point : points) {
    if (first) {
      path.moveTo(point);
      first = false;
    } else {
      path.lineTo(point);
    }
  }
  // Filling closes a shape by itself, but stroking does not, so without this the outlined form
  // would lack its last edge.
  if (closed) path.closeSubpath();
  return path;
}

QPainterPath circle(QPointF centre, qreal radius) {
  QPainterPath path;
  path.addEllipse(centre, radius, radius);
  return path;
}

// A radius of 0 gives a plain rectangle, which some drawings use as a mask to cut a shape off at a
// given height.
QPainterPath rounded(QRectF rect, qreal radius) {
  QPainterPath path;
  path.addRoundedRect(rect, radius, radius);
  return path;
}

// A four-pointed sparkle with concave sides.
QPainterPath sparkle(QPointF c, qreal r) {
  // Each side is a curve from tip to tip whose control point is the centre, which pulls it
  // inwards. With centre (10, 14) and r 8, the side from (10, 6) to (18, 14) passes through (12,
  // 12), where a straight edge would pass through (14, 10).
  QPainterPath path(QPointF(c.x(), c.y() - r));
  path.quadTo(c, QPointF(c.x() + r, c.y()));
  path.quadTo(c, QPointF(c.x(), c.y() + r));
  path.quadTo(c, QPointF(c.x() - r, c.y()));
  path.quadTo(c, QPointF(c.x(), c.y() - r));
  return path;
}

QPainterPath star(QPointF c, qreal outer, qreal inner) {
  QPainterPath path;
  // Ten corners 36 degrees apart, taking the outer radius on even steps and the inner one on odd
  // steps, give five points. The first is at 90 degrees, so the star stands upright.
  for (int i = 0; i < 10; ++i) {
    const qreal angle = M_PI / 2 + i * M_PI / 5;
    const qreal r = i % 2 == 0 ? outer : inner;
    // The sine is subtracted because y grows downwards on the grid; adding it would turn the star
    // upside down.
    const QPointF point(c.x() + r * std::cos(angle), c.y() - r * std::sin(angle));
    if (i == 0) {
      path.moveTo(point);
    } else {
      path.lineTo(point);
    }
  }
  path.closeSubpath();
  return path;
}

// Head and shoulders of one person.
QPainterPath person(QPointF head, qreal headRadius, QRectF shoulders) {
  QPainterPath path = circle(head, headRadius);
  QPainterPath body;
  body.moveTo(shoulders.bottomLeft());
  // The sides rise to half the height of the box, which is where the arc's ellipse is widest, so
  // side and arc meet without a corner. For the box {6.5, 12.5, 11, 8.5} the arc starts at (6.5,
  // 16.75), peaks at (12, 12.5) and comes down at (17.5, 16.75).
  body.lineTo(shoulders.left(), shoulders.top() + shoulders.height() / 2);
  // Qt counts angles anticlockwise, so the negative span goes from the left over the top to the
  // right; a positive one would go round underneath.
  body.arcTo(QRectF(shoulders.left(), shoulders.top(), shoulders.width(), shoulders.height()), 180, -180);
  body.lineTo(shoulders.bottomRight());
  body.closeSubpath();
  // Head and shoulders are separate outlines in one path. The path keeps Qt's default odd-even
  // fill, so the box should start below the head: an area covered by both would be left empty.
  path.addPath(body);
  return path;
}

// Left open, since it is stroked as a line and never filled.
const QPainterPath checkMark = polygon({{6, 12.5}, {10.5, 17}, {18.5, 8}}, false);

// An arc of the circle round `centre` from `start` through `span` degrees (anticlockwise, as Qt
// counts), with an arrowhead at its end pointing the way it runs.
void arrowedArc(const Pen &d, QPointF centre, qreal radius, qreal start, qreal span) {
  const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
  QPainterPath arc;
  arc.arcMoveTo(box, start);
  arc.arcTo(box, start, span);
  d.line(arc);
  // Qt's arcs take degrees but the standard sine and cosine take radians, so the end angle is
  // converted before the tip is worked out.
  const qreal end = (start + span) * M_PI / 180;
  const QPointF tip(centre.x() + radius * std::cos(end), centre.y() - radius * std::sin(end));
  // This direction holds for a positive span. With a negative span the head would point back along
  // the arc.
  const QPointF along(-std::sin(end), -std::cos(end));  // the way an anticlockwise arc runs
  const QPointF out(std::cos(end), -std::sin(end));
  const qreal size = 3.2;
  // The head is a triangle with its base across the arc's end and its point one size further on.
  // For centre (12, 12), radius 7.5, start 20 and span 140, the arc ends at 160 degrees near
  // (4.95, 9.43) and the point lies near (3.86, 12.44), ahead of the stroke.
  d.body(polygon({tip + along * size, tip + out * size, tip - out * size}));
}

// The bell of the notifications, plain and struck through.
void drawBell(const Pen &d) {
  QPainterPath bell(QPointF(5, 17));
  bell.lineTo(6.5, 15.5);
  bell.lineTo(6.5, 11);
  bell.cubicTo(QPointF(6.5, 7.5), QPointF(9, 5), QPointF(12, 5));
  bell.cubicTo(QPointF(15, 5), QPointF(17.5, 7.5), QPointF(17.5, 11));
  bell.lineTo(17.5, 15.5);
  bell.lineTo(19, 17);
  bell.closeSubpath();
  d.body(bell);
  // The knob on top and the clapper below are lines, so they look alike in both forms while the
  // bell between them is filled or outlined.
  d.line(polygon({{12, 3}, {12, 5}}, false));
  QPainterPath clapper;
  clapper.arcMoveTo(QRectF(9.5, 17.5, 5, 4), 180);
  // From 180 degrees a positive half turn passes through the bottom, giving the lower half of the
  // ellipse: (9.5, 19.5) through (12, 21.5) to (14.5, 19.5).
  clapper.arcTo(QRectF(9.5, 17.5, 5, 4), 180, 180);
  d.line(clapper);
}

using Drawing = std::function<void(const Pen &)>;
using NamedDrawing = std::pair<QString, Drawing>;

// A name given twice would let the later drawing replace the earlier one unseen, and every screen
// asking for the earlier one would show the wrong picture; the table refuses it the first time any
// icon is asked for, so the kit's own tests stop on it before a merge.
QHash<QString, Drawing> tableOf(std::initializer_list<NamedDrawing> entries) {
  QHash<QString, Drawing> table;
  table.reserve(qsizetype(entries.size()));
  for (const NamedDrawing &entry : entries) {
    // Looked up before the insert because QHash::insert overwrites an existing value without any
    // sign that it did.
    if (table.contains(entry.first)) {
      qCCritical(lcPlatformUi) << "Icon drawn twice under one name:" << entry.first;
      // qFatal ends the process by default, so the message goes to the log category first.
      qFatal("Icon drawn twice under one name: %s", qPrintable(entry.first));
    }
    table.insert(entry.first, entry.second);
  }
  return table;
}

// The table is built on the first call and is initialised once even if two threads arrive
// together; later calls just return the same reference. Keys must not end in the outlined suffix:
// lookups strip it first, so such an entry could not be found.
const QHash<QString, Drawing> &drawings() {
  static const QHash<QString, Drawing> table = tableOf({
      // A plain disc over the whole grid: the colour swatch of a theme choice.
      {"circle",
       [](const Pen &d) {
         d.body(circle({12, 12}, 12));
       }},
      {"school",
       [](const Pen &d) {
         d.body(polygon({{1, 9}, {12, 3}, {23, 9}, {12, 15}}));
         // The upper edge of the lower part runs below the cap's lower edge, 15.6 against 15 in
         // the middle, so a thin gap keeps the two apart when filled.
         d.body(polygon({{5.5, 12}, {12, 15.6}, {18.5, 12}, {18.5, 17}, {12, 20.6}, {5.5, 17}}));
         d.line(polygon({{21, 9.5}, {21, 16}}, false));
       }},
      {"badge",
       [](const Pen &d) {
         d.body(rounded({2.5, 6.5, 19, 14.5}, 2.5));
         // The clip spans y 3 to 8 but the card starts at 6.5, so in the filled form just the
         // lower part shows, as a notch in the card's top edge. In the outlined form the whole
         // clip is drawn.
         d.detail(rounded({9, 3, 6, 5}, 1));
         d.detail(circle({8.5, 12}, 2.2));
         d.detail(polygon({{5, 18}, {5.5, 16}, {11.5, 16}, {12, 18}}));
         d.detail(polygon({{14, 11.5}, {19, 11.5}}, false), true);
         d.detail(polygon({{14, 15}, {18, 15}}, false), true);
       }},
      {"menu_book",
       [](const Pen &d) {
         d.body(polygon({{2, 5}, {11, 6.5}, {11, 20}, {2, 18.5}}));
         d.body(polygon({{13, 6.5}, {22, 5}, {22, 18.5}, {13, 20}}));
       }},
      {"workspace_premium",
       [](const Pen &d) {
         d.body(polygon({{8.5, 13}, {6.5, 22}, {12, 19.5}, {17.5, 22}, {15.5, 13}}));
         // The disc overlaps the top of the ribbon, which starts at y 13 while the disc ends at
         // 15.5, so no gap opens between them when filled. The star is cut last because it has to
         // go through the finished disc.
         d.body(circle({12, 9}, 6.5));
         d.detail(star({12, 9.2}, 3.6, 1.5));
       }},
      {"child_care",
       [](const Pen &d) {
         d.body(circle({12, 12}, 9.5));
         d.detail(circle({8.8, 10}, 1.3));
         d.detail(circle({15.2, 10}, 1.3));
         QPainterPath smile;
         smile.moveTo(8, 14.5);
         // The curve goes half as deep as its control point: with ends at 14.5 and control at
         // 18.5, the lowest point of the smile is 16.5.
         smile.quadTo(12, 18.5, 16, 14.5);
         d.detail(smile, true);
       }},
      {"auto_awesome",
       [](const Pen &d) {
         d.body(sparkle({10, 14}, 8));
         d.body(sparkle({18.5, 5.5}, 3.5));
         d.body(sparkle({19.5, 18}, 2.5));
       }},
      {"dashboard_customize",
       [](const Pen &d) {
         d.body(rounded({3, 3, 8, 8}, 1.5));
         d.body(rounded({13, 3, 8, 8}, 1.5));
         d.body(rounded({3, 13, 8, 8}, 1.5));
         // The plus is centred on (17, 17), the middle of where the fourth tile stands in
         // grid_view.
         d.line(polygon({{17, 13.5}, {17, 20.5}}, false));
         d.line(polygon({{13.5, 17}, {20.5, 17}}, false));
       }},
      {"grid_view",
       [](const Pen &d) {
         d.body(rounded({3, 3, 8, 8}, 1.5));
         d.body(rounded({13, 3, 8, 8}, 1.5));
         d.body(rounded({3, 13, 8, 8}, 1.5));
         d.body(rounded({13, 13, 8, 8}, 1.5));
       }},
      {"history",
       [](const Pen &d) {
         QPainterPath arc;
         arc.arcMoveTo(QRectF(3.5, 3.5, 17, 17), 160);
         // Runs clockwise for 320 degrees from 160, which leaves a 40-degree gap centred on the
         // left, where the arrowhead is drawn at the arc's start.
         arc.arcTo(QRectF(3.5, 3.5, 17, 17), 160, -320);
         d.line(arc);
         d.line(polygon({{2.5, 8.5}, {4.3, 12.2}, {7.5, 9.5}}, false));
         d.line(polygon({{12, 7.5}, {12, 12}, {15, 14}}, false));
       }},
      {"play_arrow",
       [](const Pen &d) {
         d.body(polygon({{8, 5}, {19, 12}, {8, 19}}));
       }},
      {"inventory",
       [](const Pen &d) {
         d.body(rounded({3, 4, 18, 5}, 1));
         d.body(rounded({4.5, 10, 15, 10}, 1.5));
         d.detail(polygon({{9.5, 13}, {14.5, 13}}, false), true);
       }},
      {"upload",
       [](const Pen &d) {
         d.line(polygon({{12, 15.5}, {12, 3.5}}, false));
         d.line(polygon({{7, 8.5}, {12, 3.5}, {17, 8.5}}, false));
         d.line(polygon({{4.5, 20}, {19.5, 20}}, false));
       }},
      {"rocket",
       [](const Pen &d) {
         // A rocket leaning to the upper right, its window cut out, fins and flame behind it.
         QPainterPath hull(QPointF(20.5, 3.5));
         hull.cubicTo(QPointF(15, 4), QPointF(10.5, 7.5), QPointF(8.5, 12.5));
         hull.lineTo(QPointF(11.5, 15.5));
         hull.cubicTo(QPointF(16.5, 13.5), QPointF(20, 9), QPointF(20.5, 3.5));
         d.body(hull);
         // Cut before the fins are painted, so that the clearing has just the hull under it.
         d.detail(circle({15.5, 8.5}, 1.6));
         d.body(polygon({{8.8, 9.8}, {4, 10.5}, {3, 13}, {7.6, 12.6}}));
         d.body(polygon({{14.2, 15.2}, {13.5, 20}, {11, 21}, {11.4, 16.4}}));
         d.line(polygon({{7, 17}, {4, 20}}, false));
       }},
      {"groups",
       [](const Pen &d) {
         // The outer two overlap the middle one by 2 units each, for instance from x 6.5 to 8.5.
         // Three separate bodies let the overlaps merge when filled; joined into one path, the
         // odd-even rule would leave them empty.
         d.body(person({5, 9.5}, 2.2, {1.5, 13.5, 7, 7}));
         d.body(person({19, 9.5}, 2.2, {15.5, 13.5, 7, 7}));
         d.body(person({12, 7.5}, 3, {6.5, 12.5, 11, 8.5}));
       }},
      {"forum",
       [](const Pen &d) {
         QPainterPath back = rounded({2, 3, 14, 10}, 2);
         back.addPath(polygon({{4, 12}, {4, 16.5}, {8, 12}}));
         d.body(back.simplified());
         QPainterPath front = rounded({8, 9, 14, 10}, 2);
         front.addPath(polygon({{16, 18}, {20, 22}, {20, 18}}));
         // The two bubbles overlap between x 8 and 16 and y 9 and 13, so they merge into one
         // silhouette when filled and show as crossing outlines otherwise.
         d.body(front.simplified());
       }},
      {"person",
       [](const Pen &d) {
         // The shoulders' box reaches down to y 28, past the grid. It is cut at 21, its half
         // height, so what remains is exactly the arched upper half, closed by a straight edge.
         d.body(person({12, 8}, 4, {4, 14, 16, 14}).intersected(rounded({0, 0, 24, 21}, 0)));
       }},
      // A person beside a small cog: the settings of one's own account.
      {"manage_accounts",
       [](const Pen &d) {
         const QPointF cog(18, 17.5);
         // The circle taken out of the person has radius 5.5 while the cog's teeth reach 4.6, so a
         // ring 0.9 wide stays clear between them.
         d.body(person({10, 7.5}, 4, {2, 13.5, 16, 14}).intersected(rounded({0, 0, 24, 21}, 0)).subtracted(circle(cog, 5.5)));
         QPainterPath wheel = circle(cog, 3.2);
         for (int i = 0; i < 6; ++i) {
           QPainterPath tooth;
           tooth.addRect(QRectF(cog.x() - 0.9, cog.y() - 4.6, 1.8, 2.2));
           // The calls apply to the tooth from last to first: move the cog's centre to the origin,
           // turn, move back. The tooth starts 2.4 from the centre, inside the wheel's radius of
           // 3.2, so the union is one contour with no inner edges in the outlined form.
           wheel = wheel.united(QTransform().translate(cog.x(), cog.y()).rotate(60 * i).translate(-cog.x(), -cog.y()).map(tooth));
         }
         d.body(wheel);
         d.detail(circle(cog, 1.2));
       }},
      {"verified_user",
       [](const Pen &d) {
         QPainterPath shield(QPointF(12, 2));
         shield.lineTo(20, 5.5);
         shield.lineTo(20, 11);
         shield.cubicTo(20, 16, 16.5, 20.5, 12, 22);
         shield.cubicTo(7.5, 20.5, 4, 16, 4, 11);
         shield.lineTo(4, 5.5);
         shield.closeSubpath();
         d.body(shield);
         d.detail(polygon({{8, 12}, {11, 15}, {16.5, 9.5}}, false), true);
       }},
      {"quiz",
       [](const Pen &d) {
         d.body(rounded({3, 3, 18, 18}, 3));
         QPainterPath mark;
         mark.moveTo(9.3, 9.6);
         mark.cubicTo(9.3, 6.2, 14.7, 6.2, 14.7, 9.6);
         mark.cubicTo(14.7, 11.8, 12, 11.8, 12, 14.2);
         d.detail(mark, true);
         // The hook ends at y 14.2 and its round cap reaches 15.2, while the dot begins at 16.1,
         // so the two cuts stay apart.
         d.detail(circle({12, 17.3}, 1.2));
       }},
      {"folder_open",
       [](const Pen &d) {
         d.body(polygon({{2, 4.5}, {9, 4.5}, {11, 6.5}, {20, 6.5}, {20, 9.5}, {6.5, 9.5}, {2, 19}}));
         // Starts at y 10.5, one unit below the back panel's inner edge at 9.5, so that the filled
         // folder shows a gap between back and front.
         d.body(polygon({{6.5, 10.5}, {23, 10.5}, {19, 19.5}, {2, 19.5}}));
       }},
      {"menu",
       [](const Pen &d) {
         for (qreal y : {6.0, 12.0, 18.0}) d.line(polygon({{3, y}, {21, y}}, false));
       }},
      {"menu_open",
       [](const Pen &d) {
         d.line(polygon({{3, 6}, {15, 6}}, false));
         d.line(polygon({{3, 12}, {12, 12}}, false));
         d.line(polygon({{3, 18}, {15, 18}}, false));
         d.line(polygon({{21, 8}, {17, 12}, {21, 16}}, false));
       }},
      {"chevron_left",
       [](const Pen &d) {
         d.line(polygon({{15, 6}, {9, 12}, {15, 18}}, false));
       }},
      {"chevron_right",
       [](const Pen &d) {
         d.line(polygon({{9, 6}, {15, 12}, {9, 18}}, false));
       }},
      // A section that opens downwards, and the same section open.
      {"expand_more",
       [](const Pen &d) {
         d.line(polygon({{6, 9}, {12, 15}, {18, 9}}, false));
       }},
      {"expand_less",
       [](const Pen &d) {
         // The mirror image of expand_more about y 12, so the mark does not shift when a section
         // opens or closes.
         d.line(polygon({{6, 15}, {12, 9}, {18, 15}}, false));
       }},
      {"arrow_left",
       [](const Pen &d) {
         d.line(polygon({{20, 12}, {4.5, 12}}, false));
         d.line(polygon({{10.5, 6}, {4.5, 12}, {10.5, 18}}, false));
       }},
      {"arrow_right",
       [](const Pen &d) {
         d.line(polygon({{4, 12}, {19.5, 12}}, false));
         d.line(polygon({{13.5, 6}, {19.5, 12}, {13.5, 18}}, false));
       }},
      {"add",
       [](const Pen &d) {
         d.line(polygon({{12, 5}, {12, 19}}, false));
         d.line(polygon({{5, 12}, {19, 12}}, false));
       }},
      {"delete",
       [](const Pen &d) {
         d.body(polygon({{6, 7.5}, {18, 7.5}, {17, 21}, {7, 21}}));
         d.line(polygon({{4, 5}, {20, 5}}, false));
         d.line(polygon({{9.5, 5}, {10, 3}, {14, 3}, {14.5, 5}}, false));
       }},
      {"visibility",
       [](const Pen &d) {
         QPainterPath eye;
         eye.moveTo(2, 12);
         // Each lid reaches half way to its control point, y 7.25 above and 16.75 below. The pupil
         // spans 8.5 to 15.5, which leaves a rim around it.
         eye.quadTo(12, 2.5, 22, 12);
         eye.quadTo(12, 21.5, 2, 12);
         d.body(eye);
         d.detail(circle({12, 12}, 3.5));
       }},
      {"volume_up",
       [](const Pen &d) {
         d.body(polygon({{3, 9}, {7, 9}, {12, 4.5}, {12, 19.5}, {7, 15}, {3, 15}}));
         QPainterPath waves;
         waves.moveTo(15, 9);
         waves.quadTo(17.5, 12, 15, 15);
         // A second moveTo starts a new stroke; a lineTo here would join the two waves.
         waves.moveTo(17.5, 6);
         waves.quadTo(22, 12, 17.5, 18);
         d.line(waves);
       }},
      // The speaker with a cross where its sound would be.
      {"volume_off",
       [](const Pen &d) {
         d.body(polygon({{3, 9}, {7, 9}, {12, 4.5}, {12, 19.5}, {7, 15}, {3, 15}}));
         d.line(polygon({{15.5, 9}, {21.5, 15}}, false));
         d.line(polygon({{21.5, 9}, {15.5, 15}}, false));
       }},
      // Start and pause of something that plays in turn (an auto-play of words).
      {"pause",
       [](const Pen &d) {
         QPainterPath bars = rounded(QRectF(6.5, 5, 4, 14), 1);
         // The bars share one path but do not touch, ending at x 10.5 and starting at 13.5, so the
         // odd-even fill leaves both solid.
         bars.addPath(rounded(QRectF(13.5, 5, 4, 14), 1));
         d.body(bars);
       }},
      // Bars of a sound wave: a voice speaking now.
      {"graphic_eq",
       [](const Pen &d) {
         QPainterPath bars;
         const qreal heights[] = {4, 10, 16, 10, 4};
         for (int i = 0; i < 5; ++i) {
           // Bars stand at x 4, 8, 12, 16 and 20, each centred on y 12. The middle one, of height
           // 16, runs from 4 to 20, and the round caps add 1 unit at either end.
           const qreal x = 4 + i * 4;
           bars.moveTo(x, 12 - heights[i] / 2);
           bars.lineTo(x, 12 + heights[i] / 2);
         }
         d.line(bars);
       }},
      {"lightbulb",
       [](const Pen &d) {
         QPainterPath bulb;
         bulb.addEllipse(QPointF(12, 9.5), 6.5, 6.5);
         bulb.addRect(QRectF(9, 14, 6, 4));
         d.body(bulb.simplified());
         d.line(polygon({{9.5, 20.5}, {14.5, 20.5}}, false));
       }},
      {"close",
       [](const Pen &d) {
         d.line(polygon({{6, 6}, {18, 18}}, false));
         d.line(polygon({{18, 6}, {6, 18}}, false));
       }},
      {"check_box",
       [](const Pen &d) {
         d.body(rounded({3, 3, 18, 18}, 2.5));
         d.detail(polygon({{7, 12.5}, {10.5, 16}, {17, 8.5}}, false), true);
       }},
      {"check_box_outline_blank",
       [](const Pen &d) {
         // Always a line, so the plain name is an empty box too. The frame is inset to 4 because
         // its stroke spreads 1 unit outwards to 3, the edge of the filled check_box, and the two
         // keep one size.
         d.line(rounded({4, 4, 16, 16}, 2.5));
       }},
      {"select_all",
       [](const Pen &d) {
         // A copy, so that the painter's own pen stays solid for the shapes that follow.
         QPen dashed = d.p.pen();
         // Dash lengths count in pen widths: 1.5 at width 2 is 3 units of dash and 3 of gap. The
         // round caps take 1 unit from each end of a gap, so about 1 unit stays visible.
         dashed.setDashPattern({1.5, 1.5});
         d.p.strokePath(rounded({3, 3, 18, 18}, 1.5), dashed);
         d.body(rounded({8, 8, 8, 8}, 1));
       }},
      {"check", [](const Pen &d) { d.line(checkMark); }},
      {"check_circle",
       [](const Pen &d) {
         d.body(circle({12, 12}, 10));
         d.detail(polygon({{7.5, 12.5}, {10.8, 15.8}, {16.8, 9}}, false), true);
       }},
      {"mail",
       [](const Pen &d) {
         d.line(rounded({3, 5, 18, 14}, 2));
         d.line(polygon({{3.5, 6.5}, {12, 13}, {20.5, 6.5}}, false));
       }},
      {"bolt",
       [](const Pen &d) {
         d.body(polygon({{14, 2}, {5, 13.5}, {11, 13.5}, {10, 22}, {19, 10}, {13, 10}}));
       }},
      {"download",
       [](const Pen &d) {
         d.line(polygon({{12, 3}, {12, 15}}, false));
         d.line(polygon({{7, 10.5}, {12, 15.5}, {17, 10.5}}, false));
         d.line(polygon({{4.5, 20}, {19.5, 20}}, false));
       }},
      {"key",
       [](const Pen &d) {
         d.body(circle({7.5, 12}, 4.5));
         d.detail(circle({7.5, 12}, 1.6));
         // The shaft begins at x 12, the rim of the bow (7.5 plus 4.5), so it joins the bow
         // without reaching into the hole.
         d.line(polygon({{12, 12}, {21.5, 12}}, false));
         d.line(polygon({{18, 12}, {18, 15.5}}, false));
         d.line(polygon({{21, 12}, {21, 14.5}}, false));
       }},
      {"content_paste",
       [](const Pen &d) {
         d.body(rounded({4, 4.5, 16, 17}, 2));
         // The clip begins above the board, at 2.5 against 4.5, so the filled form shows it as a
         // notch 2 units deep.
         d.detail(rounded({8.5, 2.5, 7, 4}, 1));
         d.detail(polygon({{8, 12}, {16, 12}}, false), true);
         d.detail(polygon({{8, 16}, {14, 16}}, false), true);
       }},
      {"print",
       [](const Pen &d) {
         d.body(rounded({2.5, 8, 19, 9}, 2));
         d.line(polygon({{7, 8}, {7, 3.5}, {17, 3.5}, {17, 8}}, false));
         // The sheet's area is cleared first and its frame stroked after. The other way round, the
         // clearing would take the inner half of the frame with it.
         d.detail(rounded({7, 13.5, 10, 7.5}, 0.5));
         d.line(rounded({7, 13.5, 10, 7.5}, 0.5));
       }},
      {"share",
       [](const Pen &d) {
         d.body(circle({18, 5.5}, 3));
         d.body(circle({6, 12}, 3));
         d.body(circle({18, 18.5}, 3));
         // The line runs between the centres of the circles, so its ends vanish under the discs
         // when filled.
         d.line(polygon({{18, 5.5}, {6, 12}, {18, 18.5}}, false));
       }},
      {"warning",
       [](const Pen &d) {
         d.body(polygon({{12, 2.5}, {22.5, 21}, {1.5, 21}}));
         d.detail(polygon({{12, 9}, {12, 14.5}}, false), true);
         d.detail(circle({12, 17.8}, 1.2));
       }},
      {"error",
       [](const Pen &d) {
         d.body(circle({12, 12}, 10));
         d.detail(polygon({{12, 6.5}, {12, 13.5}}, false), true);
         d.detail(circle({12, 17}, 1.2));
       }},
      {"more_vert",
       [](const Pen &d) {
         for (qreal y : {5.0, 12.0, 19.0}) d.body(circle({12, y}, 2));
       }},
      {"view_split",
       [](const Pen &d) {
         d.line(rounded({3, 3.5, 18, 17}, 2));
         d.line(polygon({{3, 11}, {21, 11}}, false));
       }},
      {"view_carousel",
       [](const Pen &d) {
         d.body(rounded({7, 4, 10, 16}, 1.5));
         d.body(rounded({1.5, 6.5, 4, 11}, 1));
         d.body(rounded({18.5, 6.5, 4, 11}, 1));
       }},
      {"shuffle",
       [](const Pen &d) {
         d.line(polygon({{3, 6}, {7, 6}, {15, 18}, {20, 18}}, false));
         d.line(polygon({{3, 18}, {7, 18}, {15, 6}, {20, 6}}, false));
         d.line(polygon({{17.5, 3.5}, {20, 6}, {17.5, 8.5}}, false));
         d.line(polygon({{17.5, 15.5}, {20, 18}, {17.5, 20.5}}, false));
       }},
      // A die showing five: the draw of a name by chance.
      {"casino",
       [](const Pen &d) {
         d.body(rounded({3, 3, 18, 18}, 3.5));
         for (const QPointF pip : {QPointF(7.5, 7.5), QPointF(16.5, 7.5), QPointF(12, 12), QPointF(7.5, 16.5),
                                   QPointF(16.5, 16.5)})
           d.detail(circle(pip, 1.6));
       }},
      {"looks_one",
       [](const Pen &d) {
         d.body(rounded({3, 3, 18, 18}, 3));
         d.detail(polygon({{10, 8.5}, {12.5, 7}, {12.5, 17}}, false), true);
       }},
      {"fullscreen",
       [](const Pen &d) {
         d.line(polygon({{4, 9}, {4, 4}, {9, 4}}, false));
         d.line(polygon({{15, 4}, {20, 4}, {20, 9}}, false));
         d.line(polygon({{20, 15}, {20, 20}, {15, 20}}, false));
         d.line(polygon({{9, 20}, {4, 20}, {4, 15}}, false));
       }},
      {"fullscreen_exit",
       [](const Pen &d) {
         // The same four corners as fullscreen with the elbows moved from 4 and 20 to 9 and 15, so
         // the brackets point inwards.
         d.line(polygon({{4, 9}, {9, 9}, {9, 4}}, false));
         d.line(polygon({{15, 4}, {15, 9}, {20, 9}}, false));
         d.line(polygon({{20, 15}, {15, 15}, {15, 20}}, false));
         d.line(polygon({{9, 20}, {9, 15}, {4, 15}}, false));
       }},
      {"drag_handle",
       [](const Pen &d) {
         d.line(polygon({{4, 9.5}, {20, 9.5}}, false));
         d.line(polygon({{4, 14.5}, {20, 14.5}}, false));
       }},
      {"arrow_drop_down",
       [](const Pen &d) {
         d.body(polygon({{7, 10}, {17, 10}, {12, 15}}));
       }},
      {"progress",
       [](const Pen &d) {
         QPainterPath arc;
         arc.arcMoveTo(QRectF(4, 4, 16, 16), 90);
         // From the top anticlockwise by 270 degrees to the right-hand side, which leaves the
         // upper right quarter open.
         arc.arcTo(QRectF(4, 4, 16, 16), 90, 270);
         d.line(arc);
       }},
      {"timer",
       [](const Pen &d) {
         d.line(circle({12, 13.5}, 7.5));
         d.line(polygon({{12, 13.5}, {12, 9}}, false));
         d.line(polygon({{9.5, 3}, {14.5, 3}}, false));
         d.line(polygon({{18.2, 6.8}, {19.6, 5.4}}, false));
       }},
      {"schedule",
       [](const Pen &d) {
         d.line(circle({12, 12}, 8.5));
         d.line(polygon({{12, 7}, {12, 12}, {15.5, 14}}, false));
       }},
      {"assignment",
       [](const Pen &d) {
         d.body(rounded({4.5, 4, 15, 17.5}, 2));
         d.detail(polygon({{8, 10}, {16, 10}}, false), true);
         d.detail(polygon({{8, 13.5}, {16, 13.5}}, false), true);
         d.detail(polygon({{8, 17}, {13, 17}}, false), true);
         // Painted directly instead of through body, so the clip is solid in both forms and covers
         // the stretch of the sheet's top edge behind it.
         d.p.fillPath(rounded({8.5, 2.5, 7, 3.5}, 1), d.p.brush());
       }},
      {"insights",
       [](const Pen &d) {
         // Every bar's y and height add up to 20, which puts the three on one base line; keep that
         // sum when changing a height.
         d.body(rounded({4, 13, 3.5, 7}, 0.8));
         d.body(rounded({10.25, 8, 3.5, 12}, 0.8));
         d.body(rounded({16.5, 4, 3.5, 16}, 0.8));
       }},
      {"favorite",
       [](const Pen &d) {
         QPainterPath heart(QPointF(12, 20.5));
         // The left and right halves mirror each other about x 12, so a control point moved on one
         // side needs its partner moved as well: x 4 on the left matches x 20 on the right.
         heart.cubicTo(QPointF(4, 15), QPointF(2, 11), QPointF(3.5, 7.5));
         heart.cubicTo(QPointF(5, 4), QPointF(10, 3.5), QPointF(12, 7.5));
         heart.cubicTo(QPointF(14, 3.5), QPointF(19, 4), QPointF(20.5, 7.5));
         heart.cubicTo(QPointF(22, 11), QPointF(20, 15), QPointF(12, 20.5));
         d.body(heart);
       }},
      {"notifications", drawBell},
      // A circle struck through: someone kept out.
      {"block",
       [](const Pen &d) {
         d.line(circle({12, 12}, 8.5));
         d.line(polygon({{6, 6}, {18, 18}}, false));
       }},
      // The bell struck through: nothing will ring.
      {"notifications_off",
       [](const Pen &d) {
         drawBell(d);
         d.line(polygon({{3.5, 3.5}, {20.5, 20.5}}, false));
       }},
      // The bell with a wave on each side: there is something unread.
      {"notifications_active",
       [](const Pen &d) {
         // The bell is shared with the plain and struck-through icons, so a change in drawBell
         // shows in all three.
         drawBell(d);
         QPainterPath waves;
         waves.arcMoveTo(QRectF(1.5, 3.5, 9, 11), 110);
         waves.arcTo(QRectF(1.5, 3.5, 9, 11), 110, 50);
         // Mirrors the left wave about x 12: 110 to 160 degrees on the left becomes 20 to 70 on
         // the right. arcMoveTo starts a new stroke, so no line crosses the bell.
         waves.arcMoveTo(QRectF(13.5, 3.5, 9, 11), 20);
         waves.arcTo(QRectF(13.5, 3.5, 9, 11), 20, 50);
         d.line(waves);
       }},
      // Two bookmarks, one behind the other: the saved posts.
      {"bookmarks",
       [](const Pen &d) {
         // Just the left edge and part of the foot of the rear bookmark are drawn, the parts that
         // the front one leaves uncovered.
         d.line(polygon({{5, 7}, {5, 21.5}, {10.5, 18.5}}, false));
         QPainterPath front = rounded({8, 2.5, 11, 17}, 1.5);
         // Cuts the notch in the foot. The cutting shape goes down to y 21, past the bookmark's
         // end at 19.5, so no sliver is left along the bottom edge.
         front = front.subtracted(polygon({{8, 19.5}, {13.5, 16.2}, {19, 19.5}, {19, 21}, {8, 21}}));
         d.body(front);
       }},
      // A picture in front of another: the pictures on the computer to choose from.
      {"photo_library",
       [](const Pen &d) {
         d.line(polygon({{3, 7}, {3, 21}, {17, 21}}, false));
         d.body(rounded({7, 3, 14, 14}, 2));
         d.detail(polygon({{9, 14.5}, {12, 10.5}, {14.2, 13}, {16, 11}, {19, 14.5}}));
         d.detail(circle({11, 7.2}, 1.3));
       }},
      // A cup with two handles on a stand: a leaderboard or a prize.
      {"emoji_events",
       [](const Pen &d) {
         QPainterPath cup(QPointF(7, 3.5));
         cup.lineTo(17, 3.5);
         cup.lineTo(17, 9);
         cup.cubicTo(QPointF(17, 12.5), QPointF(14.8, 14.5), QPointF(12, 14.5));
         cup.cubicTo(QPointF(9.2, 14.5), QPointF(7, 12.5), QPointF(7, 9));
         cup.closeSubpath();
         d.body(cup);
         QPainterPath handles;
         handles.moveTo(7, 5.5);
         handles.lineTo(4, 5.5);
         handles.cubicTo(QPointF(4, 9), QPointF(5, 10.5), QPointF(7.5, 11));
         // The second handle is a new stroke in the same path, mirrored about x 12.
         handles.moveTo(17, 5.5);
         handles.lineTo(20, 5.5);
         handles.cubicTo(QPointF(20, 9), QPointF(19, 10.5), QPointF(16.5, 11));
         d.line(handles);
         // The stem starts at y 14, half a unit inside the cup that ends at 14.5, and stops at 18
         // where the stand begins, so the filled parts join without a seam.
         d.body(rounded({10.8, 14, 2.4, 4}, 0.5));
         d.body(rounded({7.5, 18, 9, 3}, 1));
       }},
      {"info",
       [](const Pen &d) {
         d.body(circle({12, 12}, 9));
         d.detail(polygon({{12, 11}, {12, 16.5}}, false), true);
         d.detail(circle({12, 7.8}, 1.1));
       }},
      {"star",
       [](const Pen &d) {
         // The ten corners are written out here, so changes to the star helper do not reach this
         // icon.
         d.body(polygon({{12, 3},
                         {14.6, 8.6},
                         {20.6, 9.2},
                         {16.1, 13.3},
                         {17.4, 19.3},
                         {12, 16.2},
                         {6.6, 19.3},
                         {7.9, 13.3},
                         {3.4, 9.2},
                         {9.4, 8.6}}));
       }},
      {"power",
       [](const Pen &d) {
         QPainterPath ring;
         ring.arcMoveTo(QRectF(4, 4.5, 16, 16), 125);
         // Starting at 125 degrees and running 290, the ring ends at 55 degrees. That leaves a
         // 70-degree gap centred on the top, where the bar comes down.
         ring.arcTo(QRectF(4, 4.5, 16, 16), 125, 290);
         d.line(ring);
         d.line(polygon({{12, 3}, {12, 11.5}}, false));
       }},
      {"edit",
       [](const Pen &d) {
         d.body(polygon({{4, 20}, {4.8, 16.2}, {15.5, 5.5}, {18.5, 8.5}, {7.8, 19.2}}));
         d.body(polygon({{16.8, 4.2}, {18, 3}, {21, 6}, {19.8, 7.2}}));
       }},
      {"headphones",
       [](const Pen &d) {
         QPainterPath band;
         band.arcMoveTo(QRectF(4, 4, 16, 16), 180);
         // The negative span takes the band over the top, from (4, 12) to (20, 12); the ear cups
         // hang from just below those ends.
         band.arcTo(QRectF(4, 4, 16, 16), 180, -180);
         d.line(band);
         d.body(rounded({3, 12.5, 4.5, 8}, 1.5));
         d.body(rounded({16.5, 12.5, 4.5, 8}, 1.5));
       }},
      {"stop",
       [](const Pen &d) {
         d.body(rounded({6, 6, 12, 12}, 1.5));
       }},
      {"title",
       [](const Pen &d) {
         d.body(polygon({{5, 4}, {19, 4}, {19, 7.5}, {13.7, 7.5}, {13.7, 20}, {10.3, 20}, {10.3, 7.5}, {5, 7.5}}));
       }},
      // A circling arrow: most of a ring, its head at the lower right going round.
      {"refresh",
       [](const Pen &d) {
         QPainterPath ring;
         ring.arcMoveTo(QRectF(4.5, 4.5, 15, 15), 45);
         ring.arcTo(QRectF(4.5, 4.5, 15, 15), 45, 270);
         d.line(ring);
         // The arc ends at 315 degrees, near (17.3, 17.3), where it is heading up and to the
         // right. The corner (20.2, 14.4) is the arrow's point and the other two form its base,
         // slightly behind the arc's end to cover the round cap.
         d.body(polygon({{20.2, 14.4}, {18.9, 21.1}, {13.5, 15.7}}));
       }},
      // Two arrows chasing each other round: kept the same in two places.
      {"sync",
       [](const Pen &d) {
         // The arcs cover 20 to 160 and 200 to 340 degrees, half a turn apart. The two 40-degree
         // gaps between them give the arrowheads room, so a longer span would push a head into the
         // other arc's tail.
         arrowedArc(d, {12, 12}, 7.5, 20, 140);
         arrowedArc(d, {12, 12}, 7.5, 200, 140);
       }},
      // A cog: a wheel with eight teeth round a hole.
      {"settings",
       [](const Pen &d) {
         QPainterPath wheel = circle({12, 12}, 7);
         for (int i = 0; i < 8; ++i) {
           QPainterPath tooth;
           tooth.addRect(QRectF(10.5, 1.5, 3, 5));
           // The one upright tooth is turned about (12, 12) in steps of 45 degrees. It reaches
           // down to y 6.5 while the wheel's top is at 5, and this overlap lets the union grow
           // them into one contour.
           wheel = wheel.united(QTransform().translate(12, 12).rotate(45 * i).translate(-12, -12).map(tooth));
         }
         d.body(wheel);
         d.detail(circle({12, 12}, 3));
       }},
      // Three sliders at different settings: the fine-tuning of a layout.
      {"tune",
       [](const Pen &d) {
         for (const QPointF knob : {QPointF(8, 6), QPointF(16, 12), QPointF(10, 18)}) {
           d.line(polygon({{3, knob.y()}, {21, knob.y()}}, false));
           // Filled directly rather than through body, so the knob is solid in both forms, and
           // drawn after its track so that it covers the line.
           d.p.fillPath(circle(knob, 2.4), d.p.pen().color());
         }
       }},
      {"flag",
       [](const Pen &d) {
         d.line(polygon({{5, 21.5}, {5, 3}}, false));
         d.body(polygon({{5, 4}, {19, 4}, {16, 8.5}, {19, 13}, {5, 13}}));
       }},
      // A game pad: its cross at the left and two buttons at the right.
      {"sports_esports",
       [](const Pen &d) {
         d.body(rounded({2, 7, 20, 11}, 5));
         d.detail(polygon({{5.5, 12.5}, {10.5, 12.5}}, false), true);
         // The two strokes cross at the middle of the pad; clearing the same pixels twice changes
         // nothing.
         d.detail(polygon({{8, 10}, {8, 15}}, false), true);
         d.detail(circle({15, 11.5}, 1.3));
         d.detail(circle({17.5, 14}, 1.3));
       }},
      // A bank note with its coin in the middle.
      {"payments",
       [](const Pen &d) {
         d.body(rounded({2, 6, 20, 12}, 2));
         d.detail(circle({12, 12}, 3));
         d.detail(circle({5.5, 12}, 1));
         d.detail(circle({18.5, 12}, 1));
       }},
      // A wallet: its body, the pocket at its side and the pocket's clasp.
      {"account_balance_wallet",
       [](const Pen &d) {
         d.body(rounded({3, 5, 18, 15}, 2.5));
         // Passing true strokes the closed path, so the pocket is a cut outline with the wallet's
         // colour left inside it, and the clasp is then cut from that remaining colour.
         d.detail(rounded({12.5, 9.5, 8.5, 6}, 2), true);
         d.detail(circle({16, 12.5}, 1.2));
       }},
      // A till receipt: a slip torn in teeth at its foot, with its printed lines.
      {"receipt_long",
       [](const Pen &d) {
         d.body(polygon({{5, 2.5},
                         {19, 2.5},
                         {19, 21.5},
                         {17, 20},
                         {15, 21.5},
                         {13, 20},
                         {11, 21.5},
                         {9, 20},
                         {7, 21.5},
                         {5, 20}}));
         for (qreal y : {7.5, 11.0, 14.5}) d.detail(polygon({{8.5, y}, {15.5, y}}, false), true);
       }},
      {"photo_camera",
       [](const Pen &d) {
         // The hump's base lies at y 7.5, half a unit inside the body that starts at 7, so the
         // union has no line between them in the outlined form.
         d.body(rounded({2, 7, 20, 13}, 2).united(polygon({{8, 7.5}, {9.5, 4}, {14.5, 4}, {16, 7.5}})));
         d.detail(circle({12, 13.5}, 4));
       }},
      {"undo",
       [](const Pen &d) {
         QPainterPath arc;
         arc.moveTo(5, 10);
         arc.lineTo(14, 10);
         arc.cubicTo(21, 10, 21, 19, 14, 19);
         arc.lineTo(9, 19);
         d.line(arc);
         d.line(polygon({{9, 6}, {5, 10}, {9, 14}}, false));
       }},
      {"redo",
       [](const Pen &d) {
         QPainterPath arc;
         arc.moveTo(19, 10);
         arc.lineTo(10, 10);
         // The mirror image of undo about x 12, so each x here is 24 minus its partner there: 5
         // becomes 19 and 21 becomes 3. Change the two together.
         arc.cubicTo(3, 10, 3, 19, 10, 19);
         arc.lineTo(15, 19);
         d.line(arc);
         d.line(polygon({{15, 6}, {19, 10}, {15, 14}}, false));
       }},
      {"radio_unchecked",
       [](const Pen &d) {
         d.line(circle({12, 12}, 8));
       }},
      {"swap_horiz",
       [](const Pen &d) {
         d.line(polygon({{4, 8}, {19, 8}}, false));
         d.line(polygon({{15.5, 4.5}, {19, 8}, {15.5, 11.5}}, false));
         d.line(polygon({{20, 16}, {5, 16}}, false));
         d.line(polygon({{8.5, 12.5}, {5, 16}, {8.5, 19.5}}, false));
       }},
      {"add_circle",
       [](const Pen &d) {
         d.body(circle({12, 12}, 9.5));
         d.detail(polygon({{12, 7.5}, {12, 16.5}}, false), true);
         d.detail(polygon({{7.5, 12}, {16.5, 12}}, false), true);
       }},
      {"article",
       [](const Pen &d) {
         d.body(rounded({4, 3, 16, 18}, 2));
         for (qreal y : {8.0, 12.0, 16.0}) d.detail(polygon({{7.5, y}, {16.5, y}}, false), true);
       }},
      {"view_agenda",
       [](const Pen &d) {
         d.body(rounded({3, 3.5, 18, 7.5}, 1.5));
         d.body(rounded({3, 13, 18, 7.5}, 1.5));
       }},
      {"search",
       [](const Pen &d) {
         QPainterPath lens;
         lens.addEllipse(QPointF(10, 10), 6, 6);
         d.line(lens);
         // The handle starts about 6.4 units from the lens centre, just beyond the ring's radius
         // of 6, so the strokes join and the inside of the lens stays open.
         d.line(polygon({{14.5, 14.5}, {20.5, 20.5}}, false));
       }},
      {"event",
       [](const Pen &d) {
         d.body(rounded({3, 5, 18, 16}, 2));
         d.detail(polygon({{3, 9.5}, {21, 9.5}}, false), true);
         d.line(polygon({{8, 3}, {8, 6.5}}, false));
         d.line(polygon({{16, 3}, {16, 6.5}}, false));
       }},
      {"home",
       [](const Pen &d) {
         d.body(polygon({{12, 3}, {21.5, 11.5}, {19, 11.5}, {19, 20.5}, {5, 20.5}, {5, 11.5}, {2.5, 11.5}}));
         // The door ends at y 20.5, level with the floor, so it opens through the bottom of the
         // filled house.
         d.detail(rounded({10, 14, 4, 6.5}, 0.5));
       }},
      {"link",
       [](const Pen &d) {
         d.line(rounded({1.8, 8.5, 10.5, 7}, 3.5));
         d.line(rounded({11.7, 8.5, 10.5, 7}, 3.5));
         d.line(polygon({{8, 12}, {16, 12}}, false));
       }},
      {"content_copy",
       [](const Pen &d) {
         // Just the two edges of the rear sheet that show are drawn, so no line runs across the
         // front sheet in the outlined form.
         d.line(polygon({{5, 16.5}, {5, 3}, {15.5, 3}}, false));
         d.body(rounded({8.5, 6.5, 11.5, 15}, 1.5));
       }},
      {"lock",
       [](const Pen &d) {
         // The intersection cuts the shackle off at y 11.5 and closes it with a straight edge
         // there. The lock's body starts at 10 and hides that edge when filled.
         d.line(rounded({7.5, 3, 9, 12}, 4.5).intersected(rounded({0, 0, 24, 11.5}, 0)));
         d.body(rounded({5, 10, 14, 11.5}, 2));
         d.detail(circle({12, 15.7}, 1.6));
       }},
      {"qr_code",
       [](const Pen &d) {
         for (const QPointF corner : {QPointF(3, 3), QPointF(14, 3), QPointF(3, 14)}) {
           d.body(rounded({corner.x(), corner.y(), 7, 7}, 1));
           // Each 3-unit hole sits 2 units in from the edge of its 7-unit square, which leaves a
           // frame 2 units wide.
           d.detail(rounded({corner.x() + 2, corner.y() + 2, 3, 3}, 0.5));
         }
         d.body(rounded({14, 14, 3, 3}, 0.5));
         d.body(rounded({18, 18, 3, 3}, 0.5));
         d.body(rounded({18, 14, 3, 2}, 0.5));
         d.body(rounded({14, 19, 2, 2}, 0.5));
       }},
      {"install_mobile",
       [](const Pen &d) {
         d.body(rounded({6, 1.5, 12, 21}, 2.5));
         d.detail(rounded({7.8, 4, 8.4, 14.5}, 0.5));
         // Drawn after the screen has been cut out; painted earlier, the arrow would be erased
         // along with it in the filled form. The shaft runs 1 unit into the head so that the union
         // makes one shape.
         d.body(rounded({11, 5.5, 2, 6}, 0.5).united(polygon({{8.5, 10.5}, {12, 14.5}, {15.5, 10.5}})));
         d.detail(circle({12, 20.4}, 0.9));
       }},
      {"campaign",
       [](const Pen &d) {
         d.body(polygon({{3, 9}, {9, 9}, {16, 4.5}, {16, 19.5}, {9, 15}, {3, 15}}));
         d.line(polygon({{6, 15}, {7.5, 20.5}}, false));
         d.line(polygon({{18.5, 12}, {21.5, 12}}, false));
       }},
      {"tab",
       [](const Pen &d) {
         d.body(rounded({3, 5, 18, 15}, 2));
         // The cut separates the upper right corner from the rest of the window, leaving the tab
         // and the page below it as one piece.
         d.detail(polygon({{12, 5}, {12, 10}, {21, 10}}, false), true);
       }},
      // The title bar's marks: drawn here, since no bundled font has those characters and
      // asking the system's fonts for them is what made the first window slow.
      {"save",
       [](const Pen &d) {
         d.body(polygon({{3, 3}, {17.5, 3}, {21, 6.5}, {21, 21}, {3, 21}}));
         d.detail(rounded({7, 3, 9, 6}, 0.5));
         d.detail(rounded({6.5, 13, 11, 8}, 1));
       }},
      {"keyboard",
       [](const Pen &d) {
         d.body(rounded({1.5, 5.5, 21, 13}, 2));
         for (int row = 0; row < 2; ++row) {
           // Keys are 2.2 wide at a step of 3.4, so the fifth covers x 17.6 to 19.8 on a board
           // that ends at 22.5. The rows begin at y 8.2 and 11.4, clear of the long key at 14.6.
           for (int key = 0; key < 5; ++key) d.detail(rounded({4 + key * 3.4, 8.2 + row * 3.2, 2.2, 2}, 0.4));
         }
         d.detail(rounded({7, 14.6, 10, 2}, 0.4));
       }},
      {"light_mode",
       [](const Pen &d) {
         d.body(circle({12, 12}, 4.5));
         for (int i = 0; i < 8; ++i) {
           const qreal angle = i * M_PI / 4;
           // Eight rays, 45 degrees apart, run from 7.5 to 10 units from the centre. Their round
           // caps start at 6.5, which leaves 2 units free around the filled disc of radius 4.5.
           d.line(polygon({{12 + 7.5 * std::cos(angle), 12 + 7.5 * std::sin(angle)},
                           {12 + 10 * std::cos(angle), 12 + 10 * std::sin(angle)}},
                          false));
         }
       }},
      {"dark_mode",
       [](const Pen &d) {
         // A crescent: a disc with a disc cut away towards its upper right.
         d.body(circle({12, 12}, 9).subtracted(circle({16.5, 8}, 7.5)));
       }},
      {"cloud",
       [](const Pen &d) {
         QPainterPath path = circle({8, 14}, 4.5);
         path = path.united(circle({13, 10.5}, 6)).united(circle({18, 14.5}, 4));
         // The slab fills the space between the two lower circles. Its foot at y 18.5 is also the
         // lowest point of both (14 plus 4.5 and 14.5 plus 4), so the cloud gets a flat base.
         path = path.united(rounded({8, 13, 10, 5.5}, 1));
         d.body(path);
       }},
      // The cloud struck through: the network cannot be reached.
      {"cloud_off",
       [](const Pen &d) {
         QPainterPath cloud = circle({8, 14}, 4.5);
         cloud = cloud.united(circle({13, 10.5}, 6)).united(circle({18, 14.5}, 4));
         cloud = cloud.united(rounded({8, 13, 10, 5.5}, 1));
         const QPainterPath slash = polygon({{3.5, 3.5}, {20.5, 20.5}}, false);
         QPainterPathStroker gap;
         // Twice the width of the slash, so after the 2-unit stroke is drawn down the middle, 1
         // unit stays clear on either side of it.
         gap.setWidth(4);
         d.body(cloud.subtracted(gap.createStroke(slash)));
         d.line(slash);
       }},
      {"language",
       [](const Pen &d) {
         d.line(circle({12, 12}, 9.5));
         QPainterPath meridian;
         // The ellipse is as tall as the globe, so it meets the circle at the top and bottom.
         meridian.addEllipse(QRectF(8, 2.5, 8, 19));
         d.line(meridian);
         d.line(polygon({{2.5, 12}, {21.5, 12}}, false));
         // At 4.5 units from the middle the globe is about 8.4 units wide to each side, so ends at
         // x 4 and 20 stay within its outline.
         d.line(polygon({{4, 7.5}, {20, 7.5}}, false));
         d.line(polygon({{4, 16.5}, {20, 16.5}}, false));
       }},
      {"google",
       [](const Pen &d) {
         // The sign-in mark keeps its own four colours whatever colour is asked.
         const QRectF ring(4, 4, 16, 16);
         // Each entry holds a colour, a start angle and a span. Every arc starts where the
         // previous one ended: 40 to 140, 140 to 220, 220 to 320, 320 to 360. The opening is what
         // remains from 0 to 40 degrees.
         const std::pair<QRgb, std::pair<int, int>> arcs[] = {
             {0xFFEA4335, {40, 100}}, {0xFFFBBC05, {140, 80}}, {0xFF34A853, {220, 100}}, {0xFF4285F4, {320, 40}}};
         for (const auto &[rgb, span] : arcs) {
           QPainterPath arc;
           arc.arcMoveTo(ring, span.first);
           arc.arcTo(ring, span.first, span.second);
           // The pen is made here, so neither the requested colour nor the outlined form changes
           // this mark. Flat caps let the colours meet at their borders; round ones would run over
           // into the neighbouring arc.
           d.p.strokePath(arc, QPen(QColor(rgb), 3.2, Qt::SolidLine, Qt::FlatCap));
         }
         // Ends at (20, 12), the point where the last arc arrives at 360 degrees, in that arc's
         // colour.
         d.p.strokePath(polygon({{12.2, 12}, {20, 12}}, false),
                        QPen(QColor(0xFF4285F4), 3.2, Qt::SolidLine, Qt::FlatCap));
       }},
  });
  return table;
}

const QString kOutlined = QStringLiteral("_outlined");

// Removes one outlined ending, so home_outlined becomes home, and returns other names as they are.
// The comparison is case-sensitive.
QString baseName(const QString &name) { return name.endsWith(kOutlined) ? name.chopped(kOutlined.size()) : name; }
}  // namespace

// Answers for both forms, since either one maps to the same entry.
bool Icons::has(const QString &name) { return drawings().contains(baseName(name)); }

QPixmap Icons::pixmap(const QString &name, const QColor &color, int size, qreal devicePixelRatio) {
  // At least one pixel, because a zero or negative size would give a null pixmap that cannot be
  // painted on. A size of 18 at a ratio of 1.5 gives 27 pixels.
  const int pixels = qMax(1, qRound(size * devicePixelRatio));
  QPixmap picture(pixels, pixels);
  // A new pixmap's contents are undefined. Filling it with transparency clears it and gives it the
  // alpha channel that the cut-out details depend on.
  picture.fill(Qt::transparent);
  // Set before the painter opens, so that the painter works in logical units and the ratio is
  // applied on top of the scale below.
  picture.setDevicePixelRatio(devicePixelRatio);
  const auto drawing = drawings().constFind(baseName(name));
  // An unknown name gives an empty transparent picture of the requested size and no warning; has
  // tells beforehand whether a name is known.
  if (drawing == drawings().cend()) return picture;
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  // Maps the 24-unit grid onto the logical size. For size 48 at ratio 2 the scale is 2 and the
  // ratio doubles it again, so grid point 12 falls on pixel 48 of 96.
  painter.scale(size / 24.0, size / 24.0);
  // The width is in grid units and scales with the icon: at size 24 a line is 2 logical pixels
  // thick, at size 12 just 1.
  painter.setPen(QPen(color, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(color);
  (*drawing)(Pen{painter, name.endsWith(kOutlined)});
  return picture;
}

QIcon Icons::icon(const QString &name, const QColor &color, int size) {
  // A feed of cards asks for the same few icons, in the theme's colours, thousands of times:
  // each is drawn once (at both pixel ratios) and handed out again. Pictures belong to the
  // application's thread, so only that thread keeps them.
  static QHash<QString, QIcon> drawn;
  // An upper limit on the cache, since each further colour or size adds an entry.
  constexpr qsizetype kKeptIcons = 512;
  // The application is tested first because its thread cannot be asked for before it exists. The
  // cache has no lock and relies on this check: a call from another thread neither reads nor
  // writes it, and draws the icon anew.
  const bool keep = QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
  // The name keeps its outlined ending, so the two forms are stored apart, and the colour includes
  // its alpha. An opaque red home at size 24 has the key home|ffff0000|24.
  const QString key =
      name + QLatin1Char('|') + QString::number(color.rgba(), 16) + QLatin1Char('|') + QString::number(size);
  if (keep) {
    if (const auto it = drawn.constFind(key); it != drawn.cend()) return *it;
  }
  QIcon icon;
  icon.addPixmap(pixmap(name, color, size, 1.0));
  // The second picture has the same logical size with twice the pixels, 48 for a size of 24, so
  // that Qt has a sharp one to choose on dense screens.
  icon.addPixmap(pixmap(name, color, size, 2.0));
  if (keep) {
    // Emptied as a whole when full, so the icon added next is the sole entry and the limit is not
    // passed. Icons already handed out stay valid, since a QIcon shares its data by reference
    // count.
    if (drawn.size() >= kKeptIcons) drawn.clear();
    drawn.insert(key, icon);
  }
  return icon;
}
