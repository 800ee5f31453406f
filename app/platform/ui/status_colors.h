// The theme's colours for states a screen reports: success, warning, error and a neutral
// accent, each with a tinted container and the text colour that reads on it. Light and dark
// forms, like the rest of the theme.
#pragma once
#include <QColor>

struct StatusRole {
  QColor accent;       // icons, borders, filled buttons
  QColor container;    // tinted card or bar background
  QColor onContainer;  // text on the container
};

struct StatusColors {
  StatusRole success;
  StatusRole warning;
  StatusRole error;
  StatusRole info;  // a neutral highlight (selected chips, the passage tools)
  StatusRole teal;  // listening and script cards
};

StatusColors statusColors(bool dark);
