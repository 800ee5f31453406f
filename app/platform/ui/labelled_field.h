// The one form style of the app's sheets and dialogs: each field's label stands above it and stays
// there while the field is typed in (a placeholder that vanishes at the first letter is no label),
// and a field that names its kind with an icon (a person, a letter, a lock) shows the kit's drawn
// icon inside it, at the start, in the colour of the field's quiet text.
#pragma once
#include <QString>

class QLabel;
class QLineEdit;
class QVBoxLayout;
class QWidget;

// The label of `field`, placed in `column` just above where the field goes; the field's
// accessible name is the label.
QLabel *fieldLabel(const QString &label, QWidget *field, QVBoxLayout *column);

// A new one-line field under its label, both added to `column`; `hint` (an example, "مثال: أحمد")
// is the placeholder, `icon` a name of the kit's icons or empty.
QLineEdit *labelledField(QVBoxLayout *column, const QString &objectName, const QString &label, QWidget *parent,
                         const QString &hint = {}, const QString &icon = {});
