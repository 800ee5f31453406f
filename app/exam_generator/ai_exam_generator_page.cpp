#include "exam_generator/ai_exam_generator_page.h"

#include <QLabel>
#include <QVBoxLayout>

AiExamGeneratorPage::AiExamGeneratorPage(AiExamGeneratorInputs inputs, QWidget *parent)
    : QWidget(parent), state_(new AiExamGeneratorPageState(std::move(inputs), this)) {
  setLayoutDirection(Qt::RightToLeft);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("مولد الامتحانات الاحترافي"), this));
  state_->initState();
}

AiExamGeneratorPage::~AiExamGeneratorPage() { state_->dispose(); }
