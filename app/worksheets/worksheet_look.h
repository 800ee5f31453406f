// The fixed colours of the worksheet screens, as their documents define them: each document
// theme gives the screen its accent (app bar, card titles, chosen options), and the practice
// feedback has its right and wrong tints. Surfaces and text follow the app theme.
#pragma once
#include <QColor>
#include <QString>

class QAbstractButton;
class QLabel;

#include "curriculum/unit_revision_sheet_model.h"
#include "worksheets/certificate_records.h"

namespace worksheet_look {

QColor accentFor(RevisionSheetTheme theme);
QColor accentFor(CertificateThemeStyle theme);
// The accent before any sheet is loaded.
QColor defaultAccent();
// The AI action's own colour.
QColor aiViolet();
QColor rightGreen();
QColor wrongRed();
QColor trapAmber();

// An icon drawn in a document's accent on the app's surface: lifted as the kit lifts accent text,
// so that a deep theme colour stays visible in the dark mode, and redrawn at each switch of mode.
void setAccentIcon(QAbstractButton *button, const QString &icon, const QColor &accent, int size);
void setAccentMark(QLabel *mark, const QString &icon, const QColor &accent, int size);

// A theme chip's colour dot: the document's colour, lifted as far as it takes to stay visible
// on the chip in the dark mode (a navy or black dot would vanish there).
void setThemeSwatch(QAbstractButton *chip, const QColor &accent);

QString themeLabel(RevisionSheetTheme theme);
QString themeLabel(CertificateThemeStyle theme);

// A text shown on a button exactly as typed: "&" would otherwise mark a shortcut letter.
QString buttonText(const QString &text);

}  // namespace worksheet_look
