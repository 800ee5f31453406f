// The text a kit widget shows in the right-to-left interface (a label, a caption, a chip, a
// button, a tab, a snack bar, a dialog's text, a row of a list), passed through the one
// mixed-direction rule by the widget style as it is painted, so that no screen has to remember
// it: a line whose first strong letter is English reads as a left-to-right line with its Arabic
// stretches isolated, any other as a right-to-left line with its English stretches isolated. A
// text that starts with a direction mark was laid out by the rule (or by its writer) already and
// is shown as it is: the rule applied twice gives what it gave once. Direction controls a user
// typed that would disguise the text (an override, an isolate left open) are left out of what is
// painted, also from such a text.
#pragma once
#include <QString>
#include <Qt>

struct ShownText {
  QString text;
  Qt::LayoutDirection direction;
};

// The direction is LayoutDirectionAuto where the text is left as it is (empty, or far too long
// for a label).
ShownText shownText(const QString &text);

// A label with the keys that reach it ("مجموعاتي وكروت CR80" and "Ctrl+2"): the keys in brackets
// after the whole label, each laid out on its own, so that an English end of the label and the
// keys do not run together ("مجموعاتي وكروت (Ctrl+2) CR80").
QString withKeys(const QString &label, const QString &keys);
