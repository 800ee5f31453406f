// The app's scale of text. A widget given a role takes the role's pixel size and weight from the
// application style sheet, so the family stays the theme's and the role survives every switch
// between light and dark; its colour is left to the palette or to a colour role.
//
//   display   24 px black      a figure or a hero's big line
//   headline  20 px black      the heading of a page
//   title     17 px black      the heading of a section, a banner or a sheet
//   subtitle  16 px extra bold the title of a card or a group of rows
//   reading   18 px normal     a passage to read or listen to (a listening script)
//   label     14 px extra bold an emphasised line: a name, a field's heading
//   body      14 px normal     running text (the app's base size)
//   caption   12 px normal     a small note, a count, a time
//   tag       12 px extra bold a short mark: a tag, a version, a link under a card
#pragma once
#include <QColor>
#include <QFont>
#include <QString>
#include <functional>

class QLabel;
class QWidget;
struct ThemeColors;

enum class TextRole { display, headline, title, subtitle, reading, label, body, caption, tag };

struct TextRoleLook {
  int pixels;
  QFont::Weight weight;
};

TextRoleLook textRoleLook(TextRole role);

// Gives a widget (a label, a button) the role; a widget already shown restyles at once.
void setTextRole(QWidget *widget, TextRole role);

// A plain-text label in the role, word-wrapped when asked.
QLabel *textLabel(const QString &text, TextRole role, QWidget *parent, bool wrap = false);

// A label's text in a colour picked from the theme (or fixed, a category's accent), picked again
// after every switch between light and dark. Calling it again replaces the colour.
void setLabelColor(QLabel *label, std::function<QColor(const ThemeColors &)> color);
// A label written in a fixed accent (a section's title in its colour, a state's word), lifted to
// read on the dark mode's surface.
void setAccentText(QLabel *label, const QColor &accent);

// A large symbol (an emoji standing for an empty list, a book's cover) at its own pixel size,
// centred; it is a picture more than text, so it sits outside the scale.
QLabel *glyphLabel(const QString &glyph, int pixels, QWidget *parent);
// The same size for a widget that shows such a mark (a game's "X" on its cell, a card's "?").
void setGlyphSize(QWidget *widget, int pixels);

// The style sheet rules of every role, for the application style sheet.
QString textRoleStyleSheet();
