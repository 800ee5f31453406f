/*
 * Builds a scrolling card around one selectable label, and afterwards changes nothing but that
 * label's text. The constructor lays out the title row, the optional edit button and the label,
 * then connects the page's examChanged signal to refresh, which copies the listening text out of
 * the current exam. The label has to exist before the first refresh, so that call comes last.
 */
#include "exam_generator/listening_script_card.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "exam_generator/ai_exam_generator_page_state.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/divider.h"
#include "platform/ui/status_colors.h"
#include "platform/ui/text_role.h"

ListeningScriptCard::ListeningScriptCard(AiExamGeneratorPageState &page, const std::function<void()> &onEdit,
                                         QWidget *parent)
    : QScrollArea(parent), page_(&page) {
  setObjectName(QStringLiteral("listeningScriptCard"));
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  auto *area = new QWidget(this);
  area->setLayoutDirection(Qt::LeftToRight);
  auto *outer = new QVBoxLayout(area);
  outer->setContentsMargins(12, 12, 12, 12);
  auto *card = new CardFrame(area);
  card->setObjectName(QStringLiteral("listeningScriptFrame"));
  card->setBorder([](const ThemeColors &c) { return statusColors(c.dark).teal.accent; }, 1.2);
  auto *column = new QVBoxLayout(card);
  column->setContentsMargins(14, 14, 14, 14);
  auto *header = new QHBoxLayout;
  QLabel *title =
      textLabel(QStringLiteral(u"🗣 Teacher's Listening Script (نص الاستماع الرسمي)"), TextRole::title, card);
  setLabelColor(title, [](const ThemeColors &c) { return statusColors(c.dark).teal.accent; });
  header->addWidget(title, 1);
  if (onEdit) {
    auto *edit = new QToolButton(card);
    edit->setObjectName(QStringLiteral("listeningScriptEdit"));
    edit->setText(QStringLiteral("✎"));
    edit->setToolTip(QStringLiteral(u"تعديل نص الاستماع يدوياً"));
    // The lambda keeps its own copy of onEdit, because the constructor's reference may be gone by
    // the time of a click.
    connect(edit, &QToolButton::clicked, this, [onEdit] { onEdit(); });
    header->addWidget(edit);
  }
  column->addLayout(header);
  column->addWidget(new Divider(card));
  script_ = new QLabel(card);
  script_->setObjectName(QStringLiteral("listeningScriptText"));
  script_->setWordWrap(true);
  // Plain text keeps characters such as < and & literal; automatic detection could take a script
  // for rich text.
  script_->setTextFormat(Qt::PlainText);
  script_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  setTextRole(script_, TextRole::reading);
  column->addWidget(script_);
  outer->addWidget(card);
  outer->addStretch(1);
  setWidget(area);
  connect(&page, &AiExamGeneratorPageState::examChanged, this, &ListeningScriptCard::refresh);
  // The signal reports later changes alone, so the exam already loaded is read here once.
  refresh();
}

QString ListeningScriptCard::scriptText() const { return script_->text(); }

void ListeningScriptCard::refresh() {
  // With no page or no exam the label keeps its last text, which is empty before the first exam.
  if (!page_ || !page_->exam()) return;
  script_->setText(page_->exam()->getListeningMaterialText());
}

#include "moc_listening_script_card.cpp"
