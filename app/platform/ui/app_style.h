// The application's widget style: Fusion, with one mend for pictures painted through a graphics
// effect (a card's or a button's shadow). The painter of such a picture has no direction of its
// own, so a text aligned to "the leading side" was laid out left to right there: the label of a
// right-to-left button with an icon went to its far left while the icon stayed in the middle.
// There the alignment follows the application's direction, as on a widget painted directly.
// On a widget, a text item is written in that widget's direction: a painter begins in the
// application's, so a left-to-right part of an Arabic window wrote its text right to left.
// In the right-to-left interface every text item goes through the mixed-direction rule
// (shown_text.h) as it is painted: labels, buttons, chips, tabs and the texts of dialogs and
// snack bars read in order whichever screen made them; so do the rows of a list, a tree or a
// table, which Qt lays out without passing through the text items.
// A closed combo box's entry too long for its field is cut with an ellipsis (combo_box_text.h).
// A button's or a tab's "&" that no letter follows is drawn as written, not taken for the mark of
// a shortcut ("Review & Novel Synthesis" read "Review _Novel Synthesis"). The style's dotted focus
// box gives way to the focus ring (focus_ring.h) on the widgets the ring serves.
// Check boxes and radio buttons are painted from the theme's roles (check_indicator.h), so they
// are found in the dark mode as in the light one.
#pragma once
#include <QProxyStyle>

class AppStyle : public QProxyStyle {
 public:
  explicit AppStyle(QStyle *base);

  void drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette, bool enabled,
                    const QString &text, QPalette::ColorRole textRole = QPalette::NoRole) const override;
  void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
  void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                   const QWidget *widget = nullptr) const override;
};
