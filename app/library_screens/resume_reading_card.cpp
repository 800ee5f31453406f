/*
 * Builds a card from a last-read record: the position and a close button on top, then the title, a
 * thin progress bar and the button to go on reading. The record is read only during construction,
 * so the card is a snapshot and a new position needs a new card. The two buttons just emit
 * dismissed and resumeRequested; hiding the card or opening the file is up to the receiver.
 */
#include "library_screens/resume_reading_card.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/core/bidi_text.h"
#include "platform/core/theme_accents.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/elided_label.h"
#include "platform/ui/icon_badge.h"
#include "platform/ui/icons.h"
#include "platform/ui/progress_accent.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/text_role.h"

ResumeReadingCard::ResumeReadingCard(const LastReadRecord &record, QWidget *parent) : CardFrame(parent, 16) {
  setObjectName(QStringLiteral("resumeReadingCard"));
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(14, 10, 14, 12);
  auto *top = new QHBoxLayout;
  auto *book = new IconBadge(34, this);
  book->setAccent(QColor(ThemeAccents::emerald));
  book->setCornerRadius(10);
  book->setIconName(QStringLiteral("menu_book"), 18);
  top->addWidget(book);
  top->addWidget(textLabel(QStringLiteral(u"متابعة القراءة"), TextRole::label, this));
  // The last percent sign has no digit after it, so arg() leaves it in the text as a literal sign.
  QLabel *where =
      captionLabel(bidi::rightToLeftLine(
                       QStringLiteral(u"صفحة %1 من %2 (%3%)").arg(record.page).arg(record.total).arg(record.percent())),
                   this);
  where->setObjectName(QStringLiteral("resumeProgressText"));
  // The stretch takes the free width and pushes the close button to the end of the row.
  top->addWidget(where, 1);
  auto *close = new QToolButton(this);
  close->setObjectName(QStringLiteral("resumeClose"));
  close->setToolTip(QStringLiteral(u"إخفاء"));
  // The button shows only an icon, so screen readers need a name for it.
  close->setAccessibleName(close->toolTip());
  close->setAutoRaise(true);
  close->setIcon(Icons::icon(QStringLiteral("close"), AppTheme::current().onSurfaceVariant, 18));
  // Queued, so that a receiver may delete the card without doing so inside the button's own click
  // handling.
  connect(close, &QToolButton::clicked, this, &ResumeReadingCard::dismissed, Qt::QueuedConnection);
  top->addWidget(close);
  column->addLayout(top);
  auto *title = new ElidedLabel(record.title, this);
  title->setObjectName(QStringLiteral("resumeTitle"));
  setTextRole(title, TextRole::body);
  column->addWidget(title);
  auto *bar = new QProgressBar(this);
  // A thousand steps make the bar finer than whole percents: a progress of 0.2567 becomes 256, as
  // the cast drops the fraction.
  bar->setRange(0, 1000);
  bar->setValue(static_cast<int>(record.progress() * 1000));
  bar->setTextVisible(false);
  bar->setFixedHeight(6);
  setProgressAccent(bar, AppTheme::current().success);
  column->addWidget(bar);
  auto *go = new QPushButton(QStringLiteral(u"استئناف القراءة من صفحة %1").arg(record.page), this);
  go->setObjectName(QStringLiteral("resumeButton"));
  go->setCursor(Qt::PointingHandCursor);
  applyAccentLook(go, QColor(ThemeAccents::emerald), AccentLook::filled, QStringLiteral("play_arrow"));
  connect(go, &QPushButton::clicked, this, &ResumeReadingCard::resumeRequested);
  column->addWidget(go);
}

#include "moc_resume_reading_card.cpp"
