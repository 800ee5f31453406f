// Small pieces the dictionary screens share: plain-text labels on the reading side of their
// language, and speaking a word without keeping the caller waiting.
#pragma once
#include <QString>

class QLabel;
class QPushButton;
class QScrollArea;
class QWidget;

namespace dictionary_ui {
// Plain text (never rich text), wrapped, left to right for English and right to left for Arabic.
QLabel *plainLabel(const QString &text, QWidget *parent, bool bold = false);
QPushButton *chipButton(const QString &text, QWidget *parent);
// A row of chips (grades, filters, lessons) that scrolls sideways when it is wider than the
// screen, as tall as the chips.
QScrollArea *chipStrip(QWidget *chips, QWidget *parent);
// TtsService::speak, started and not awaited.
void speak(const QString &text, bool slow = false);
// TtsService::speakWord, started and not awaited.
void speakWord(const QString &text, bool slow = false);
}  // namespace dictionary_ui
