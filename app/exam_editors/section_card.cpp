#include "exam_editors/section_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "exam_document/editable_exam_state.h"
#include "exam_document/exam_item_edits.h"
#include "exam_editors/editor_palette.h"
#include "exam_editors/section_header_sheet.h"
#include "exam_generator/editor_decor.h"
#include "platform/core/arabic_count.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/readable_accent.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/flow_layout.h"
#include "platform/ui/icons.h"
#include "platform/ui/status_chip.h"
#include "platform/ui/text_role.h"

namespace exam_editors {

QPushButton *miniActionButton(const QColor &color, const QString &icon, const QString &label,
                              const std::function<void()> &action, QWidget *parent) {
  auto *button = new QPushButton(label, parent);
  button->setObjectName(QStringLiteral("miniActionButton"));
  button->setCursor(Qt::PointingHandCursor);
  button->setIconSize(QSize(14, 14));
  setTextRole(button, TextRole::tag);
  restyleMiniButton(button, color, icon);
  QObject::connect(button, &QPushButton::clicked, button, [action] { action(); });
  return button;
}

void restyleMiniButton(QPushButton *button, const QColor &color, const QString &icon, bool tinted) {
  applyAccentLook(button, color, tinted ? AccentLook::tinted : AccentLook::outlined, icon, 6, AccentPadding::mini);
  button->setIconSize({14, 14});
}

QToolButton *itemIconButton(const QColor &color, const QString &icon, const QString &tooltip,
                            const std::function<void()> &action, QWidget *parent) {
  auto *button = new QToolButton(parent);
  button->setCursor(Qt::PointingHandCursor);
  // The section's colour, lifted to read on the dark surface.
  button->setIcon(Icons::icon(icon, readableAccent(AppTheme::current(), color), 18));
  button->setIconSize(QSize(18, 18));
  button->setToolTip(tooltip);
  button->setAccessibleName(tooltip);
  button->setAutoRaise(true);
  QObject::connect(button, &QToolButton::clicked, button, [action] { action(); });
  return button;
}

SectionCard::SectionCard(const EditorContext &context, int question, const QString &hint, QWidget *parent)
    : SectionCard(context, exam_edits::headingTitle(context.exam(), question),
                  arabicCount(context.exam().question(question).marks, arabic_nouns::mark), hint, parent) {}

SectionCard::SectionCard(const EditorContext &context, const QString &title, const QString &badge, const QString &hint,
                         QWidget *parent)
    : CardFrame(parent, 10), context_(context) {
  setObjectName(QStringLiteral("sectionCard"));
  // Each editor names its card; this mark finds every card whatever its name.
  setProperty("sectionCard", true);
  const QColor accent = context.section.color;
  setBorder(fixed(accent, 0.3));
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(10, 10, 10, 10);
  column->setSpacing(8);

  auto *header = new QHBoxLayout;
  header->setSpacing(8);
  auto *badgeLabel = new StatusChip(badge, accent, this, 11);
  badgeLabel->setObjectName(QStringLiteral("sectionCardBadge"));
  header->addWidget(badgeLabel, 0, Qt::AlignTop);
  auto *texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto *titleLabel = new QLabel(title, this);
  titleLabel->setObjectName(QStringLiteral("sectionCardTitle"));
  setTextRole(titleLabel, TextRole::label);
  titleLabel->setWordWrap(true);
  titleLabel->setTextFormat(Qt::PlainText);
  // Titles are English: read and aligned left to right inside the right-to-left card.
  titleLabel->setLayoutDirection(Qt::LeftToRight);
  titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
  texts->addWidget(titleLabel);
  auto *hintLabel = exam_generator::greyNote(hint, this);
  hintLabel->setObjectName(QStringLiteral("sectionCardHint"));
  setTextRole(hintLabel, TextRole::caption);
  texts->addWidget(hintLabel);
  header->addLayout(texts, 1);
  column->addLayout(header);

  auto *actionRow = new QWidget(this);
  actions_ = new FlowLayout(actionRow, 4, 4);
  column->addWidget(actionRow);
  column->addWidget(exam_generator::thinDivider(this));

  bodyWidget_ = new QWidget(this);
  bodyWidget_->setObjectName(QStringLiteral("sectionCardBody"));
  bodyWidget_->setLayoutDirection(Qt::LeftToRight);
  body_ = new QVBoxLayout(bodyWidget_);
  body_->setContentsMargins(0, 0, 0, 0);
  body_->setSpacing(6);
  column->addWidget(bodyWidget_);
}

QPushButton *SectionCard::addAction(const QString &icon, const QString &label, const std::function<void()> &action) {
  return addAction(accent(), icon, label, action);
}

QPushButton *SectionCard::addAction(const QColor &color, const QString &icon, const QString &label,
                                    const std::function<void()> &action) {
  QPushButton *button = miniActionButton(color, icon, label, action, actions_->parentWidget());
  actions_->addWidget(button);
  return button;
}

QPushButton *SectionCard::addHeaderAction(int question) {
  const EditorContext context = context_;
  return addAction(QStringLiteral("title"), QStringLiteral(u"رأس السؤال"), [this, context, question] {
    if (!context.alive()) return;
    const EditableExamState &exam = context.exam();
    openSectionHeaderSheet(
        this, exam_edits::headingTitle(exam, question), exam.question(question).marks,
        [context, question](const QString &title, int marks) {
          context.edit([&](EditableExamState &e) { exam_edits::setHeading(e, question, title, marks); });
        });
  });
}

void SectionCard::addActionWidget(QWidget *widget) {
  widget->setParent(actions_->parentWidget());
  actions_->addWidget(widget);
}

}  // namespace exam_editors

#include "moc_section_card.cpp"
