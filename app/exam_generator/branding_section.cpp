#include "exam_generator/branding_section.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "exam_generator/ai_exam_generator_page_state.h"
#include "exam_generator/header_metadata_editor.h"
#include "exam_generator/setup_step_rules.h"
#include "platform/ui/elided_label.h"
#include "platform/ui/text_role.h"
#include "platform/ui/style_role.h"

BrandingSection::BrandingSection(AiExamGeneratorPageState &page, QWidget *parent) : QFrame(parent), page_(page) {
  setObjectName(QStringLiteral("brandingSection"));
  setStyleRole(this, StyleRole::card);
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(16, 12, 16, 12);
  column->setSpacing(10);
  row_ = new SetupTapCard(this);
  row_->setObjectName(QStringLiteral("brandingRow"));
  row_->setFill({});
  row_->setBorder({});
  auto *line = new QHBoxLayout(row_);
  line->setContentsMargins(0, 0, 0, 0);
  auto *texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto *title = new QLabel(QStringLiteral(u"3. الهوية والترويسة والفوتر"), row_);
  setTextRole(title, TextRole::subtitle);
  summary_ = new ElidedLabel({}, row_);
  setStyleRole(summary_, StyleRole::secondaryText);
  texts->addWidget(title);
  texts->addWidget(summary_);
  line->addLayout(texts, 1);
  toggle_ = new QPushButton(row_);
  toggle_->setObjectName(QStringLiteral("brandingToggle"));
  toggle_->setCursor(Qt::PointingHandCursor);
  line->addWidget(toggle_);
  column->addWidget(row_);
  connect(row_, &SetupTapCard::tapped, this, [this] { exam_generator::toggleBrandingCard(page_); });
  connect(toggle_, &QPushButton::clicked, this, [this] { exam_generator::toggleBrandingCard(page_); });
  refresh();
}

void BrandingSection::refresh() {
  QString teacher, marks, term;
  if (page_.exam()) {
    teacher = page_.exam()->teacherName.trimmed();
    marks = QString::number(page_.exam()->totalMarks);
    term = page_.exam()->termHeaderEn;
  }
  summary_->setFullText(QStringLiteral(u"المعلم: ") + (teacher.isEmpty() ? QStringLiteral(u"غير محدد") : teacher) +
                        QStringLiteral(u" • الدرجة: ") + marks + QStringLiteral(u"M • ") + term);
  const bool open = page_.brandingExpanded();
  toggle_->setText(open ? QStringLiteral(u"إخفاء ▴") : QStringLiteral(u"تعديل ▾"));
  if (open && !editor_) {
    editor_ = exam_generator::buildHeaderAndMetadataEditor(page_, this);
    editor_->setObjectName(QStringLiteral("brandingEditor"));
    layout()->addWidget(editor_);
  }
  if (editor_) editor_->setVisible(open);
}

namespace exam_generator {
QWidget *buildCollapsibleBrandingSection(AiExamGeneratorPageState &page, QWidget *parent) {
  auto *section = new BrandingSection(page, parent);
  page.onChange(ExamPageConcern::exam | ExamPageConcern::view, section, [section] { section->refresh(); });
  return section;
}
}  // namespace exam_generator

#include "moc_branding_section.cpp"
