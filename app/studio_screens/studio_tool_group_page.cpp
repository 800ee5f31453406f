#include "studio_screens/studio_tool_group_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "curriculum/curriculum_grade_id.h"
#include "curriculum/curriculum_map_service.h"
#include "platform/core/detached_task.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/elided_label.h"
#include "platform/ui/icon_badge.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_app_bar.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/status_chip.h"
#include "platform/ui/text_role.h"
#include "platform/ui/transparent_scroll.h"
#include "studio/studio_lesson_texts.h"
#include "studio_screens/studio_position_sheet.h"

namespace {

QPushButton *toolCard(const StudioToolItem &tool, QWidget *parent) {
  auto *card = new QPushButton(parent);
  card->setObjectName(QStringLiteral("studioGroupTool_") + tool.id);
  card->setCursor(Qt::PointingHandCursor);
  card->setMinimumHeight(72);
  applyAccentLook(card, tool.color, AccentLook::neutral, {}, 14);
  auto *row = new QHBoxLayout(card);
  row->setContentsMargins(12, 10, 12, 10);
  auto *square = new IconBadge(42, card);
  square->setCornerRadius(10);
  square->setAccent(CardFrame::lifted(tool.color), IconBadge::Fill::tinted, 0.12);
  square->setIconName(tool.icon, 22);
  row->addWidget(square);
  auto *texts = new QVBoxLayout;
  texts->addWidget(textLabel(tool.title, TextRole::label, card));
  texts->addWidget(captionLabel(tool.subtitle, card, true));
  row->addLayout(texts, 1);
  row->addWidget(new StatusChip(QStringLiteral(u"فتح"), tool.color, card));
  for (QWidget *child : card->findChildren<QWidget *>()) child->setAttribute(Qt::WA_TransparentForMouseEvents);
  return card;
}

}  // namespace

StudioToolGroupPage::StudioToolGroupPage(StudioToolGroupPageInputs inputs, QWidget *parent)
    : QWidget(parent),
      inputs_(std::move(inputs)),
      gradeId_(inputs_.gradeId),
      unitNumber_(inputs_.unitNumber),
      lessonNumber_(inputs_.lessonNumber) {
  setObjectName(QStringLiteral("studioToolGroupPage"));
  setLayoutDirection(Qt::RightToLeft);
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  auto *bar = new PageAppBar(inputs_.group.title, this);
  bar->setFill(inputs_.group.color);
  outer->addWidget(bar);
  auto *scroll = new QScrollArea(this);
  makeScrollTransparent(scroll);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  auto *content = new QWidget(scroll);
  auto *column = new QVBoxLayout(content);
  column->setContentsMargins(16, 14, 16, 16);
  column->setSpacing(10);

  auto *header = new CardFrame(content, 16);
  auto *headerColumn = new QVBoxLayout(header);
  headerColumn->setContentsMargins(14, 12, 14, 12);
  auto *top = new QHBoxLayout;
  auto *square = new IconBadge(44, header);
  square->setCornerRadius(10);
  square->setAccent(CardFrame::lifted(inputs_.group.color), IconBadge::Fill::filled);
  square->setIconName(inputs_.group.icon, 24);
  top->addWidget(square);
  top->addWidget(textLabel(inputs_.group.subtitle, TextRole::body, header, true), 1);
  headerColumn->addLayout(top);
  auto *contextRow = new CardFrame(header, 10);
  contextRow->setFill(CardFrame::lifted(inputs_.group.color, 0.1));
  auto *contextLayout = new QHBoxLayout(contextRow);
  contextLayout->setContentsMargins(10, 6, 10, 6);
  auto *book = new IconBadge(18, contextRow);
  book->setAccent(inputs_.group.color, IconBadge::Fill::tinted, 0);
  book->setIconName(QStringLiteral("menu_book"), 18);
  contextLayout->addWidget(book);
  context_ = new ElidedLabel(resolvedContextSummary(), contextRow);
  context_->setObjectName(QStringLiteral("studioGroupContext"));
  contextLayout->addWidget(context_, 1);
  auto *change = new QPushButton(QStringLiteral(u"تغيير"), contextRow);
  change->setObjectName(QStringLiteral("studioGroupContextChange"));
  applyAccentLook(change, inputs_.group.color, AccentLook::outlined, QStringLiteral("arrow_drop_down"), 12);
  connect(change, &QPushButton::clicked, this, [this] { runDetached(showGroupContextSheet()); });
  contextLayout->addWidget(change);
  headerColumn->addWidget(contextRow);
  column->addWidget(header);

  for (const StudioToolItem &tool : inputs_.group.tools) {
    QPushButton *card = toolCard(tool, content);
    connect(card, &QPushButton::clicked, this, [this, tool] {
      if (inputs_.onLaunchTool) inputs_.onLaunchTool(tool);
    });
    column->addWidget(card);
  }
  column->addStretch(1);
  scroll->setWidget(content);
  outer->addWidget(scroll, 1);
}

QString StudioToolGroupPage::resolvedContextSummary() const {
  return CurriculumMapService::gradeMapFor(curriculumGradeId(gradeId_)).titleAr +
         QStringLiteral(u" • الوحدة %1 • الدرس %2").arg(unitNumber_).arg(lessonNumber_);
}

QCoro::Task<> StudioToolGroupPage::showGroupContextSheet() {
  QPointer<StudioToolGroupPage> self(this);
  StudioPositionSheetSetup setup;
  setup.title = QStringLiteral(u"تغيير الصف والدرس النشط");
  setup.keyPrefix = QStringLiteral("group_ctx");
  setup.applyLabel = QStringLiteral(u"تحديث السياق");
  setup.applyAccent = inputs_.group.color;
  setup.start = {curriculumGradeId(gradeId_), unitNumber_, lessonNumber_};
  setup.gradeStart = [](const QString &grade) {
    const CurriculumRecommendedLesson recommended = CurriculumMapService::recommendedLessonFor(grade);
    return StudioPosition{grade, recommended.unitNumber, recommended.lessonNumber};
  };
  const std::optional<StudioPositionChoice> choice = co_await studio_position_sheet::show(this, setup);
  if (!self || !choice) co_return;
  gradeId_ = choice->position.gradeId;
  unitNumber_ = choice->position.unitNumber;
  lessonNumber_ = choice->position.lessonNumber;
  static_cast<ElidedLabel *>(context_)->setFullText(resolvedContextSummary());
  if (inputs_.onContextChanged) inputs_.onContextChanged(gradeId_, unitNumber_, lessonNumber_);
}

#include "moc_studio_tool_group_page.cpp"
