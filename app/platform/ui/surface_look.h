// A plain surface filled in a theme role, with a line on the edges that face what is beside it:
// a bar along one edge of a page (a save bar at the bottom, a tool row at the top, a side bar),
// a notice strip, the frame of a popup. Its labels may take one text colour (white on a coloured
// strip); other children keep their own looks. It follows a switch between light and dark;
// calling it again (a state's colour) replaces the look.
#pragma once
#include <QColor>
#include <functional>

class QWidget;
struct ThemeColors;

using SurfaceColor = std::function<QColor(const ThemeColors &)>;

struct SurfaceLook {
  SurfaceColor fill;
  Qt::Edges lines = {};    // the edges that carry a line
  SurfaceColor line = {};  // the theme's divider unless given
  int lineWidth = 1;
  SurfaceColor text = {};  // the labels' colour; none keeps the palette's
};

void styleSurface(QWidget *surface, SurfaceLook look);

// Behind a picture shown large (a photo viewer): near black in both modes.
QColor pictureBackdrop(const ThemeColors &theme);
// The dark veil laid over a picture (a cover, a photo tile, the page behind a dialog) so that
// white text and marks read on it, at the given opacity.
QColor pictureVeil(double opacity);
