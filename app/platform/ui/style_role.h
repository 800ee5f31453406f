// The shared looks a widget takes from the application style sheet. A role is a value of this
// enum, so a misspelt role does not compile; the style sheet's rules select the same names, and
// the kit's test checks that every rule names a role and every role has a rule.
//
//   card           a card: the surface with the outline border, rounded, with the card shadow
//   appBar         a bar in the app bar's colour with white text
//   barBadge       the count on a page bar (PageBarBadge), red when it alerts
//   chip           a checkable pill (choice chips, a label shown as a chip), tinted when checked
//   danger         a filled button in the brand's red
//   success        a filled button in the success green
//   text           a button without fill in the primary colour
//   flat           a flat button (see flatButton)
//   dangerText     a label, tool button or button without fill in the danger colour (a delete
//                  icon, a notice that something failed)
//   secondaryText  a quiet label in the body size (see captionLabel)
//   caption        a small quiet label (see captionLabel)
//   errorText      a field's message in the danger colour
//   errorBanner    a failure over a form, on a faint red fill
//   divider        a thin line in the outline colour (new lines use the Divider widget)
//
// A button without a role is the primary filled button.
#pragma once
#include <QList>
#include <QString>

class QWidget;

enum class StyleRole {
  card,
  appBar,
  barBadge,
  chip,
  danger,
  success,
  text,
  flat,
  dangerText,
  secondaryText,
  caption,
  errorText,
  errorBanner,
  divider,
};

// Gives the widget the role; a widget already shown restyles at once.
void setStyleRole(QWidget *widget, StyleRole role);
// Whether the widget was given the role.
bool hasStyleRole(const QWidget *widget, StyleRole role);

// The name the style sheet selects the role by: "chip" for StyleRole::chip.
QString styleRoleName(StyleRole role);
// Every role, for the check that the style sheet covers them.
QList<StyleRole> allStyleRoles();
