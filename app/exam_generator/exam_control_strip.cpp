#include "exam_generator/exam_control_strip.h"

#include "platform/core/bidi_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "curriculum/comprehensive_curriculum_bank.h"
#include "exam_generator/ai_exam_generator_page_state.h"
#include "exam_generator/exam_grade_unit_pickers.h"
#include "exam_generator/exam_pdf_actions.h"
#include "exam_generator/setup_tap_card.h"
#include "exam_generator/template_and_font_sheet.h"
#include "exam_pdf/exam_template_glyphs.h"
#include "exam_pdf/exam_template_presentation.h"
#include "platform/core/detached_task.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/elided_label.h"
#include "platform/ui/filled_button.h"
#include "platform/ui/icons.h"
#include "platform/ui/status_chip.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/text_role.h"

using namespace exam_generator;

namespace {
// What the strip shows for the grade: the page's grade when it is an exam grade, else the first.
QString stripGradeId(const AiExamGeneratorPageState &page) {
  return AiExamGeneratorPageState::examGrade(page.gradeId()) ? page.gradeId()
                                                             : AiExamGeneratorPageState::examGrades().first().id;
}

UnitRef currentUnit(const UnitList &units, int unitNumber) {
  for (const UnitRef &unit : units)
    if (unit->unitNumber == unitNumber) return unit;
  return units.isEmpty() ? UnitRef() : units.first();
}

QString templateLabel(ExamTemplateType type) {
  switch (type) {
    case ExamTemplateType::classicMinistry:
      return QStringLiteral(u"أكاديمي رسمي");
    case ExamTemplateType::centerAcademy:
      return QStringLiteral(u"مؤسسي احترافي");
    case ExamTemplateType::ecoPhotocopy:
      return QStringLiteral(u"طباعة اقتصادية");
    case ExamTemplateType::juniorCreative:
      return QStringLiteral(u"ابتدائي منظم");
    case ExamTemplateType::modernClean:
      break;
  }
  return QStringLiteral(u"عصري حديث");
}

QIcon templateIcon(ExamTemplateType type) {
  const ExamTemplatePresentation &look = ExamTemplatePresentations::of(type);
  QPixmap picture(40, 40);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  ExamTemplateGlyphs::paintTemplateIcon(painter, QRectF(4, 4, 32, 32), look.icon, look.color);
  return QIcon(picture);
}

void setBadge(StatusChip *chip, const QString &text, QRgb accent) {
  chip->setText(text);
  chip->setColorRole([accent](const ThemeColors &) { return QColor::fromRgba(accent); });
}
}  // namespace

ExamControlStrip::ExamControlStrip(AiExamGeneratorPageState &page, QWidget *parent) : QWidget(parent), page_(page) {
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(10, 8, 10, 6);
  column->setSpacing(6);

  auto *first = new QHBoxLayout;
  first->setSpacing(8);
  auto *gradeCard = new SetupTapCard(this);
  gradeCard_ = gradeCard;
  connect(gradeCard, &SetupTapCard::tapped, this,
          [this] { openGradePickerModal(page_, window(), stripGradeId(page_)); });
  gradeCard->setObjectName(QStringLiteral("gradeCard"));
  gradeCard->setBorder([](const ThemeColors &c) { return c.cardBorder; });
  auto *gradeRow = new QHBoxLayout(gradeCard);
  gradeRow->setContentsMargins(10, 4, 10, 4);
  school_ = new QLabel(gradeCard);
  gradeRow->addWidget(school_);
  auto *gradeTexts = new QVBoxLayout;
  gradeTexts->setSpacing(0);
  caption_ = captionLabel(QStringLiteral(u"الصف الدراسي:") + QStringLiteral(" ") + QStringLiteral(u"اضغط للتغيير"),
                          gradeCard, false, CaptionRole::small);
  gradeName_ = new ElidedLabel({}, gradeCard);
  setTextRole(gradeName_, TextRole::label);
  gradeTexts->addWidget(caption_);
  gradeTexts->addWidget(gradeName_);
  gradeRow->addLayout(gradeTexts, 1);
  change_ = new QToolButton(gradeCard);
  change_->setText(QStringLiteral(u"تغيير"));
  change_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  change_->setAutoRaise(true);
  connect(change_, &QToolButton::clicked, this, [this] { openGradePickerModal(page_, window(), stripGradeId(page_)); });
  gradeRow->addWidget(change_);
  first->addWidget(gradeCard, 1);

  modelButton_ = new QToolButton(this);
  modelButton_->setObjectName(QStringLiteral("modelLetterButton"));
  modelButton_->setFixedHeight(44);
  modelButton_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  modelButton_->setPopupMode(QToolButton::InstantPopup);
  modelButton_->setToolTip(QStringLiteral(u"اختيار النموذج (A / B / C / D)"));
  auto *menu = new QMenu(modelButton_);
  connect(menu, &QMenu::aboutToShow, this, [this, menu] {
    menu->clear();
    for (const QString &letter : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")}) {
      const QString label = letter == QLatin1String("A")
                                ? QStringLiteral(u"Model A (الأساسي)")
                                : QStringLiteral("Model ") + letter + QStringLiteral(u" (بديل مبدّل)");
      QAction *action = menu->addAction(label, this, [this, letter] { chooseModelLetter(page_, letter); });
      action->setData(letter);
      if (letter == page_.modelLetter())
        action->setIcon(Icons::icon(QStringLiteral("check_circle"), AppTheme::current().success));
    }
    menu->addSeparator();
    QAction *all = menu->addAction(QStringLiteral(u"تصدير الـ 4 نماذج معاً PDF"), this,
                                   [this] { runDetached(exportAllFourModelsPdf(&page_, this)); });
    all->setData(QStringLiteral("ABCD"));
  });
  modelButton_->setMenu(menu);
  first->addWidget(modelButton_);

  templatePill_ = new QToolButton(this);
  templatePill_->setObjectName(QStringLiteral("templatePill"));
  templatePill_->setFixedHeight(44);
  templatePill_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  templatePill_->setIconSize({22, 22});
  connect(templatePill_, &QToolButton::clicked, this, [this] { openTemplateAndFontModal(page_, window()); });
  first->addWidget(templatePill_);
  column->addLayout(first);

  auto *unitCard = new SetupTapCard(this);
  unitCard_ = unitCard;
  connect(unitCard, &SetupTapCard::tapped, this, [this] {
    const UnitList units = ComprehensiveCurriculumBank::getUnitsForGrade(stripGradeId(page_));
    const UnitRef unit = currentUnit(units, page_.unitNumber());
    openUnitPickerModal(page_, window(), units, unit ? unit->unitNumber : page_.unitNumber());
  });
  unitCard->setObjectName(QStringLiteral("unitCard"));
  unitCard->setBorder([](const ThemeColors &c) { return c.cardBorder; });
  unitCard->setLayoutDirection(Qt::LeftToRight);
  auto *unitRow = new QHBoxLayout(unitCard);
  unitRow->setContentsMargins(10, 6, 10, 6);
  unitBadge_ = StatusChip::filledAccent({}, QColor(ThemeAccents::blue), unitCard, 11);
  unitTitle_ = new ElidedLabel({}, unitCard);
  setTextRole(unitTitle_, TextRole::label);
  mcqBadge_ = StatusChip::filledAccent({}, QColor(ThemeAccents::deepTeal), unitCard, 11);
  arrow_ = new QLabel(unitCard);
  unitRow->addWidget(unitBadge_);
  unitRow->addWidget(unitTitle_, 1);
  unitRow->addWidget(mcqBadge_);
  unitRow->addWidget(arrow_);
  column->addWidget(unitCard);

  page_.onChange(ExamPageConcern::setup | ExamPageConcern::exam | ExamPageConcern::output, this, [this] { refresh(); });
  AppTheme::follow(this, [this] { restyle(); });
}

void ExamControlStrip::restyle() {
  const ThemeColors c = AppTheme::current();
  school_->setPixmap(Icons::pixmap(QStringLiteral("school"), c.primary, 22));
  change_->setIcon(Icons::icon(QStringLiteral("arrow_drop_down"), c.primary));
  arrow_->setPixmap(Icons::pixmap(QStringLiteral("arrow_drop_down"), c.primary, 22));
  refresh();
}

void ExamControlStrip::chooseModelLetter(AiExamGeneratorPageState &page, const QString &letter) {
  page.chooseModelLetter(letter);
}

void ExamControlStrip::refresh() {
  const QString gradeId = stripGradeId(page_);
  const ExamGradeEntry *grade = AiExamGeneratorPageState::examGrade(gradeId);
  gradeName_->setFullText(grade ? bidi::rightToLeftLine(grade->name) : QString());

  const ThemeColors c = AppTheme::current();
  const bool isA = page_.modelLetter() == QLatin1String("A");
  modelButton_->setText(QStringLiteral("Model ") + page_.modelLetter());
  modelButton_->setIcon(Icons::icon(isA ? QStringLiteral("looks_one") : QStringLiteral("shuffle"), c.onBrand));
  setButtonFill(modelButton_, isA ? c.brand : c.brandAccent, c.onBrand, 12);

  templatePill_->setText(templateLabel(page_.currentTemplate()));
  templatePill_->setIcon(templateIcon(page_.currentTemplate()));
  setButtonFill(templatePill_, c.pill, c.onPill, 12);

  const bool cumulative = page_.isCumulativeMultiUnit();
  setBadge(unitBadge_, cumulative ? QStringLiteral("MIX") : QStringLiteral("UNIT"),
           cumulative ? ThemeAccents::violet : ThemeAccents::blue);
  const UnitRef unit = currentUnit(ComprehensiveCurriculumBank::getUnitsForGrade(gradeId), page_.unitNumber());
  if (cumulative && page_.exam()) {
    unitTitle_->setFullText(page_.exam()->unitTitle);
    setBadge(mcqBadge_, QString::number(page_.exam()->unit.mcqs.size()) + QStringLiteral(" MCQs"),
             ThemeAccents::deepTeal);
  } else {
    unitTitle_->setFullText(unit ? unit->unitTitleEn : QString());
    setBadge(mcqBadge_, QString::number(unit ? unit->mcqs.size() : 0) + QStringLiteral(" MCQs"),
             ThemeAccents::deepTeal);
  }
}
