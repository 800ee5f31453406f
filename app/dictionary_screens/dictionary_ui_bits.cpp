/*
 * Builds the labels, chips and chip strips the dictionary screens share, and starts speech as
 * detached tasks, so callers get no result back.
 */
#include "dictionary_screens/dictionary_ui_bits.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

#include "dictionary/dictionary_service.h"
#include "platform/core/detached_task.h"
#include "services/tts_service.h"
#include "platform/ui/style_role.h"
#include "platform/ui/text_role.h"
#include "platform/ui/wrapping_label.h"

QLabel *dictionary_ui::plainLabel(const QString &text, QWidget *parent, bool bold) {
  auto *label = new WrappingLabel(QString(), parent);
  // Set while the label is still empty, so markup in an entry's text is never read as rich text.
  label->setTextFormat(Qt::PlainText);
  label->setText(text);
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  const bool arabic = DictionaryService::isArabicQuery(text);
  label->setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
  // AlignAbsolute stops Qt from mirroring the side: without it, AlignRight in a right-to-left
  // label would mean left.
  label->setAlignment((arabic ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignVCenter);
  if (bold) setTextRole(label, TextRole::title);
  return label;
}

QPushButton *dictionary_ui::chipButton(const QString &text, QWidget *parent) {
  auto *b = new QPushButton(text, parent);
  setStyleRole(b, StyleRole::chip);
  b->setCursor(Qt::PointingHandCursor);
  return b;
}

QScrollArea *dictionary_ui::chipStrip(QWidget *chips, QWidget *parent) {
  auto *strip = new QScrollArea(parent);
  strip->setWidget(chips);
  strip->setWidgetResizable(true);
  strip->setFrameShape(QFrame::NoFrame);
  // Measured once, at this call, so the chips must already be filled in. Chips 36 high give a
  // strip of 50.
  strip->setFixedHeight(chips->sizeHint().height() + 14);
  strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  return strip;
}

void dictionary_ui::speak(const QString &text, bool slow) { runDetached(TtsService::speak(text, slow)); }

void dictionary_ui::speakWord(const QString &text, bool slow) { runDetached(TtsService::speakWord(text, slow)); }
