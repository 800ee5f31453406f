// Step 0 of the guided studio: scope, school type, grade and unit, difficulty and model, and
// the collapsible branding card, above the bar that leads to the questions or the preview.
#pragma once
#include <QWidget>

class AiExamGeneratorPageState;
class BrandingSection;
class QPushButton;
class SetupScopeCard;
class SetupTemplateCard;

class SetupAndBrandingStep : public QWidget {
  Q_OBJECT
 public:
  SetupAndBrandingStep(AiExamGeneratorPageState &page, int questionSectionCount, QWidget *parent = nullptr);

  SetupScopeCard *scopeCard() const { return scope_; }
  SetupTemplateCard *templateCard() const { return template_; }
  BrandingSection *brandingSection() const { return branding_; }
  QPushButton *questionsButton() const { return questions_; }
  QPushButton *previewButton() const { return preview_; }

 private:
  SetupScopeCard *scope_;
  SetupTemplateCard *template_;
  BrandingSection *branding_;
  QPushButton *questions_;
  QPushButton *preview_;
};

namespace exam_generator {
// The step refreshes itself in place whenever the page state changes.
QWidget *buildSetupAndBrandingStep(AiExamGeneratorPageState &page, int questionSectionCount, QWidget *parent);
}  // namespace exam_generator
