// A button without fill or border, its text and drawn icon in the primary colour, tinted under
// the pointer: a link-like action in a row, a name that opens a page, an option in a sheet's
// list. Its looks are rules of the application style sheet (the "flat" role and the properties
// below), so it follows a switch between light and dark and a later look of the caller's own
// (a colour, a text role) adds to it instead of replacing it.
#pragma once
#include <QString>

class QAbstractButton;
class QPushButton;
class QWidget;

QPushButton *flatButton(const QString &text, QWidget *parent, const QString &icon = {});

// How much room a button whose text starts on the reading side keeps around its text.
enum class ButtonPadding { unchanged, roomy };

// The button's text starts on the reading side instead of the middle: an option in a list, a
// name over a post. Roomy gives it the padding of a row in a sheet's list. (A style sheet's
// text alignment is mirrored in a right-to-left layout, so the rule names the leading side.)
void setTextOnReadingSide(QAbstractButton *button, ButtonPadding padding = ButtonPadding::unchanged);

// A thin rounded outline around a flat button that stands for a field (a composer's prompt).
void setPromptOutline(QPushButton *button);
