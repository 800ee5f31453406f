#include "exam_generator/template_and_font_sheet.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "exam_generator/ai_exam_generator_page_state.h"
#include "exam_generator/editor_decor.h"
#include "exam_generator/exam_font_settings.h"
#include "exam_generator/template_choice_card.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/status_chip.h"
#include "platform/ui/text_role.h"
#include "platform/ui/style_role.h"

namespace fs = exam_font_settings;

namespace {
// The sliders count in hundredths (scale) and tenths (spacing) so that a value between their
// steps, such as a new exam's 1.02, still shows where it is; a move snaps to the steps.
constexpr int kScaleUnits = 100;
constexpr int kSpacingUnits = 10;

QLabel *rowLabel(const QString &text, QWidget *parent) {
  auto *label = new QLabel(text, parent);
  setTextRole(label, TextRole::label);
  return label;
}

QLabel *valueChip(QWidget *parent) {
  auto *chip = new StatusChip(
      {}, [](const ThemeColors &c) { return c.primary; }, parent, 14);
  chip->setLayoutDirection(Qt::LeftToRight);
  return chip;
}

QSlider *slider(double min, double max, int units, double step, QWidget *parent) {
  auto *s = new QSlider(Qt::Horizontal, parent);
  s->setRange(static_cast<int>(std::lround(min * units)), static_cast<int>(std::lround(max * units)));
  s->setSingleStep(static_cast<int>(std::lround(step * units)));
  s->setPageStep(s->singleStep());
  s->setTickInterval(s->singleStep());
  return s;
}

QHBoxLayout *labelledRow(QLabel *label, QLabel *chip) {
  auto *row = new QHBoxLayout;
  row->addWidget(label);
  row->addWidget(chip);
  row->addStretch(1);
  return row;
}

QPushButton *stepButton(const QString &text, QWidget *parent) {
  auto *button = new QPushButton(text, parent);
  setStyleRole(button, StyleRole::chip);
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

QHBoxLayout *buttonRow(std::initializer_list<QPushButton *> buttons) {
  auto *row = new QHBoxLayout;
  row->setSpacing(8);
  for (QPushButton *button : buttons) row->addWidget(button, 1);
  return row;
}
}  // namespace

TemplateAndFontSheet::TemplateAndFontSheet(AiExamGeneratorPageState &page, QWidget *parent)
    : ExamScrollSheet(QStringLiteral(u"اختيار القالب التصميمي وحجم الخط"), parent),
      page_(&page),
      scaleChip_(valueChip(this)),
      scaleSlider_(slider(fs::sliderMinScale, fs::sliderMaxScale, kScaleUnits, 0.1, this)),
      smaller_(stepButton(QStringLiteral(u"خط أصغر (A-)"), this)),
      defaultScale_(stepButton(QStringLiteral(u"100% افتراضي"), this)),
      larger_(stepButton(QStringLiteral(u"خط أكبر (A+)"), this)),
      spacingChip_(valueChip(this)),
      spacingSlider_(slider(fs::sliderMinSpacing, fs::sliderMaxSpacing, kSpacingUnits, 1.0, this)),
      narrower_(stepButton(QStringLiteral(u"تضييق (↕-)"), this)),
      standardSpacing_(stepButton(QStringLiteral(u"التباعد القياسي (0)"), this)),
      wider_(stepButton(QStringLiteral(u"توسيع (↕+)"), this)) {
  setObjectName(QStringLiteral("templateAndFontSheet"));
  auto *cards = new QVBoxLayout;
  cards->setSpacing(8);
  for (ExamTemplateType type : ExamTemplateTypes::all) {
    auto *card = new TemplateChoiceCard(type, this);
    connect(card, &QAbstractButton::clicked, this, [this, type] { chooseTemplate(type); });
    cards->addWidget(card);
    cards_ << card;
  }
  body()->addLayout(cards);

  body()->addWidget(exam_generator::thinDivider(this));

  body()->addLayout(labelledRow(rowLabel(QStringLiteral(u"حجم الخط العام للامتحان:"), this), scaleChip_));
  body()->addWidget(scaleSlider_);
  body()->addLayout(buttonRow({smaller_, defaultScale_, larger_}));
  body()->addLayout(labelledRow(rowLabel(QStringLiteral(u"التباعد العام بين الأسطر:"), this), spacingChip_));
  body()->addWidget(spacingSlider_);
  body()->addLayout(buttonRow({narrower_, standardSpacing_, wider_}));
  body()->addStretch(1);

  connect(scaleSlider_, &QSlider::valueChanged, this, [this](int units) {
    const double scale = fs::scaleFromSlider(std::round(units / 10.0) / 10.0);
    // A drag between two steps lands on the step already set: nothing to render again.
    if (page_ && page_->exam() && page_->exam()->fontScale == scale) return;
    changeExam([scale](EditableExamState &exam) { exam.fontScale = scale; });
  });
  connect(smaller_, &QPushButton::clicked, this,
          [this] { changeExam([](EditableExamState &e) { e.fontScale = fs::smallerScale(e.fontScale); }); });
  connect(defaultScale_, &QPushButton::clicked, this,
          [this] { changeExam([](EditableExamState &e) { e.fontScale = 1.0; }); });
  connect(larger_, &QPushButton::clicked, this,
          [this] { changeExam([](EditableExamState &e) { e.fontScale = fs::largerScale(e.fontScale); }); });
  connect(spacingSlider_, &QSlider::valueChanged, this, [this](int units) {
    const double spacing = fs::spacingFromSlider(std::round(static_cast<double>(units) / kSpacingUnits));
    if (page_ && page_->exam() && page_->exam()->globalLineSpacingDelta == spacing) return;
    changeExam([spacing](EditableExamState &exam) { exam.globalLineSpacingDelta = spacing; });
  });
  connect(narrower_, &QPushButton::clicked, this, [this] {
    changeExam([](EditableExamState &e) { e.globalLineSpacingDelta = fs::narrowerSpacing(e.globalLineSpacingDelta); });
  });
  connect(standardSpacing_, &QPushButton::clicked, this,
          [this] { changeExam([](EditableExamState &e) { e.globalLineSpacingDelta = 0.0; }); });
  connect(wider_, &QPushButton::clicked, this, [this] {
    changeExam([](EditableExamState &e) { e.globalLineSpacingDelta = fs::widerSpacing(e.globalLineSpacingDelta); });
  });

  // Every page rebuild redraws the sheet: its own changes and any other (undo, the status bar's
  // auto-fit) alike.
  page.onChange(ExamPageConcern::exam | ExamPageConcern::output, this, [this] { refresh(); });
  refresh();
}

TemplateChoiceCard *TemplateAndFontSheet::card(ExamTemplateType type) const {
  return cards_.value(ExamTemplateTypes::position(type));
}

void TemplateAndFontSheet::chooseTemplate(ExamTemplateType type) {
  if (!page_) return;
  // The same design again still renders the preview anew.
  page_->chooseTemplate(type);
}

void TemplateAndFontSheet::changeExam(const std::function<void(EditableExamState &)> &change) {
  if (!page_ || !page_->exam()) return;
  page_->editExam(change);
}

void TemplateAndFontSheet::refresh() {
  if (!page_) return;
  for (TemplateChoiceCard *card : cards_) card->setCurrent(card->templateType() == page_->currentTemplate());
  const double scale = page_->exam() ? page_->exam()->fontScale : 1.0;
  const double spacing = page_->exam() ? page_->exam()->globalLineSpacingDelta : 0.0;
  scaleChip_->setText(fs::scaleText(scale));
  spacingChip_->setText(fs::spacingText(spacing));
  // A slider the teacher is dragging keeps following the mouse.
  if (!scaleSlider_->isSliderDown()) {
    const QSignalBlocker quiet(scaleSlider_);
    scaleSlider_->setValue(
        static_cast<int>(std::lround(std::clamp(scale, fs::sliderMinScale, fs::sliderMaxScale) * kScaleUnits)));
  }
  if (!spacingSlider_->isSliderDown()) {
    const QSignalBlocker quiet(spacingSlider_);
    spacingSlider_->setValue(
        static_cast<int>(std::lround(std::clamp(spacing, fs::sliderMinSpacing, fs::sliderMaxSpacing) * kSpacingUnits)));
  }
}

namespace exam_generator {
void openTemplateAndFontModal(AiExamGeneratorPageState &page, QWidget *host) {
  ExamScrollSheet::open(host, new TemplateAndFontSheet(page));
}
}  // namespace exam_generator

#include "moc_template_and_font_sheet.cpp"
