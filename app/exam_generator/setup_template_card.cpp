#include "exam_generator/setup_template_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "exam_generator/ai_exam_generator_page_state.h"
#include "exam_generator/template_and_font_sheet.h"
#include "exam_pdf/exam_template_presentation.h"
#include "platform/ui/elided_label.h"
#include "platform/ui/text_role.h"
#include "platform/ui/style_role.h"

SetupTemplateCard::SetupTemplateCard(AiExamGeneratorPageState &page, QWidget *parent)
    : SetupTapCard(parent, 16), page_(page) {
  setObjectName(QStringLiteral("setupTemplateCard"));
  setStyleRole(this, StyleRole::card);
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(16, 12, 16, 12);
  auto *texts = new QVBoxLayout;
  texts->setSpacing(2);
  title_ = new QLabel(this);
  setTextRole(title_, TextRole::subtitle);
  subtitle_ = new ElidedLabel({}, this);
  setStyleRole(subtitle_, StyleRole::secondaryText);
  texts->addWidget(title_);
  texts->addWidget(subtitle_);
  row->addLayout(texts, 1);
  customize_ = new QPushButton(QStringLiteral(u"تخصيص"), this);
  customize_->setObjectName(QStringLiteral("customizeTemplateButton"));
  customize_->setCursor(Qt::PointingHandCursor);
  row->addWidget(customize_);
  auto open = [this] { exam_generator::openTemplateAndFontModal(page_, this); };
  connect(this, &SetupTapCard::tapped, this, open);
  connect(customize_, &QPushButton::clicked, this, open);
  refresh();
}

void SetupTemplateCard::refresh() {
  const ExamTemplatePresentation &look = ExamTemplatePresentations::of(page_.currentTemplate());
  title_->setText(QStringLiteral(u"2. القالب والخط: ") + look.title);
  const double scale = page_.exam() ? page_.exam()->fontScale : 1.0;
  const int percent = static_cast<int>(std::lround(scale * 100));
  subtitle_->setFullText(QStringLiteral(u"حجم الخط: ") + QString::number(percent) + QStringLiteral(u"% • ") +
                         look.description);
}

#include "moc_setup_template_card.cpp"
