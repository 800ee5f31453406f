/*
 * Builds a button whose content is a row of child labels rather than its own text. setPage() fills
 * the labels and fixes the size to fit them; placeOver() centres by that size, so it has to run
 * again after a setPage() that changes the width. roomBelow() depends on the current height in the
 * same way.
 */
#include "library_screens/reader_page_pill.h"

#include <QHBoxLayout>
#include <QLabel>

#include "platform/core/theme_accents.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/status_chip.h"
#include "platform/ui/text_role.h"

namespace {
constexpr int kAboveBottom = 16;
}

ReaderPagePill::ReaderPagePill(QWidget *parent) : QPushButton(parent) {
  setObjectName(QStringLiteral("readerPagePill"));
  setCursor(Qt::PointingHandCursor);
  setToolTip(QStringLiteral(u"انتقال إلى صفحة"));
  // White on a dark veil: it reads over any page, light or inverted for the night.
  applyAccentLook(this, Qt::white, AccentLook::veil, {}, 18, AccentPadding::none);
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(14, 6, 14, 6);
  row->setSpacing(8);
  page_ = textLabel(QString(), TextRole::label, this);
  page_->setObjectName(QStringLiteral("readerPagePillText"));
  // Filled, so that its text reads on the dark veil rather than on the theme's surface.
  marks_ = StatusChip::filledAccent(QString(), QColor(ThemeAccents::amber), this, 11);
  marks_->setObjectName(QStringLiteral("readerPagePillMarks"));
  auto *expand = new QLabel(QStringLiteral(u"⤢"), this);
  for (QLabel *label : {page_, static_cast<QLabel *>(marks_), expand}) {
    // The labels cover most of the button; letting the mouse through makes a tap on them press the
    // pill.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(label);
  }
  for (QLabel *label : {page_, expand}) setLabelColor(label, [](const ThemeColors &) { return QColor(Qt::white); });
}

void ReaderPagePill::setPage(int page, int pageCount, int highlights) {
  page_->setText(QStringLiteral(u"📖 صفحة %1 من %2").arg(page).arg(pageCount));
  marks_->setText(QStringLiteral(u"%1 تظليل").arg(highlights));
  marks_->setVisible(highlights > 0);
  // QPushButton works out its own size hint from its text and icon, so the size comes from the
  // layout. A hidden highlights chip takes no room there.
  setFixedSize(layout()->sizeHint());
}

// The gap counts twice, below the pill and above it: a pill 34 pixels high needs 34 + 2 * 16 = 66.
int ReaderPagePill::roomBelow() const { return height() + 2 * kAboveBottom; }

QString ReaderPagePill::pageText() const { return page_->text(); }

void ReaderPagePill::placeOver(const QRect &area) {
  move(area.center().x() - width() / 2, area.bottom() - kAboveBottom - height());
  raise();
}

#include "moc_reader_page_pill.cpp"
