#include "exam_generator/setup_scope_card.h"

#include "platform/core/bidi_text.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "exam_generator/ai_exam_generator_page_state.h"
#include "exam_generator/ai_exam_generator_sheet.h"
#include "exam_generator/exam_grade_unit_pickers.h"
#include "exam_generator/setup_tap_card.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/choice_chips.h"
#include "platform/ui/elided_label.h"
#include "platform/ui/status_chip.h"
#include "platform/ui/text_role.h"
#include "platform/ui/transparent_scroll.h"
#include "platform/ui/style_role.h"

using namespace exam_generator;

namespace {
constexpr QRgb kUnitBlue = ThemeAccents::blue;
constexpr QRgb kMixPurple = ThemeAccents::violet;
constexpr int kScopeStripHeight = 32;
constexpr int kStripGap = 5;

StatusChip *badge(QWidget *parent) {
  StatusChip *chip = StatusChip::filledAccent({}, QColor(ThemeAccents::deepTeal), parent);
  chip->setAlignment(Qt::AlignCenter);
  return chip;
}

void paintBadge(StatusChip *chip, QRgb fill) {
  chip->setColorRole([fill](const ThemeColors &) { return QColor::fromRgba(fill); });
}

// The grade and unit cards sit on the page's own colour inside the setup card.
void styleInnerCard(CardFrame *card) {
  card->setFill([](const ThemeColors &c) { return c.background; });
}

ChoiceChips *equalChips(const QStringList &labels, QWidget *parent) {
  auto *chips = new ChoiceChips(labels, ChoiceChips::Mode::single, parent);
  chips->fillWidthEqually();
  return chips;
}
}  // namespace

SetupScopeCard::SetupScopeCard(AiExamGeneratorPageState &page, QWidget *parent) : QFrame(parent), page_(page) {
  setObjectName(QStringLiteral("setupScopeCard"));
  setStyleRole(this, StyleRole::card);
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(16, 14, 16, 14);
  column->setSpacing(10);
  QLabel *heading = textLabel(QStringLiteral(u"1. المنهج ونطاق الامتحان والوحدات"), TextRole::subtitle, this);
  column->addWidget(heading);

  scope_ =
      equalChips({QStringLiteral(u"امتحان وحدة"), QStringLiteral(u"اختبار شهر"), QStringLiteral(u"شامل الترم")}, this);
  scope_->setObjectName(QStringLiteral("scopeChips"));
  connect(scope_, &ChoiceChips::selectionChanged, this, [this](const QList<int> &picked) {
    if (!picked.isEmpty()) chooseScope(page_, static_cast<ExamScope>(picked.first()));
    refresh();  // a refused choice must not stay drawn
  });
  column->addWidget(scope_);

  schoolType_ =
      equalChips({QStringLiteral(u"التعليم العام (حكومي)"), QStringLiteral(u"المستوى الرفيع (لغات A-Level)")}, this);
  schoolType_->setObjectName(QStringLiteral("schoolTypeChips"));
  connect(schoolType_, &ChoiceChips::selectionChanged, this, [this](const QList<int> &picked) {
    if (!picked.isEmpty()) chooseSchoolType(page_, picked.first() == 0 ? SchoolType::government : SchoolType::language);
    refresh();
  });
  column->addWidget(schoolType_);
  column->addWidget(buildAdvancedBlock());
  column->addWidget(buildGradeCard());
  column->addWidget(buildUnitCard());

  auto *stripArea = new QScrollArea(this);
  stripArea->setObjectName(QStringLiteral("unitStrip"));
  stripArea->setFixedHeight(kScopeStripHeight);
  stripArea->setFrameShape(QFrame::NoFrame);
  stripArea->setWidgetResizable(true);
  stripArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  stripArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  makeScrollTransparent(stripArea);
  auto *stripBody = new QWidget(stripArea);
  stripBody->setLayoutDirection(Qt::LeftToRight);
  strip_ = new QHBoxLayout(stripBody);
  strip_->setContentsMargins(0, 0, 0, 0);
  strip_->setSpacing(kStripGap);
  strip_->addStretch(1);
  stripArea->setWidget(stripBody);
  column->addWidget(stripArea);

  difficulty_ = equalChips({QStringLiteral(u"قياسي"), QStringLiteral(u"وزاري"), QStringLiteral(u"متفوقين")}, this);
  difficulty_->setObjectName(QStringLiteral("difficultyChips"));
  connect(difficulty_, &ChoiceChips::selectionChanged, this, [this](const QList<int> &picked) {
    if (!picked.isEmpty()) chooseDifficulty(page_, static_cast<ExamDifficultyProfile>(picked.first()));
    refresh();
  });
  column->addWidget(difficulty_);

  auto *actions = new QHBoxLayout;
  actions->setSpacing(10);
  model_ = new QPushButton(this);
  model_->setObjectName(QStringLiteral("modelButton"));
  connect(model_, &QPushButton::clicked, this, [this] { pressModelButton(page_); });
  ai_ = new QPushButton(QStringLiteral(u"توليد كامل بالـ AI ⚡"), this);
  ai_->setObjectName(QStringLiteral("aiGenerateButton"));
  connect(ai_, &QPushButton::clicked, this, [this] { exam_generator::showAiExamGeneratorDialog(page_, window()); });
  for (QPushButton *button : {model_, ai_}) {
    button->setCursor(Qt::PointingHandCursor);
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    actions->addWidget(button, 1);
  }
  column->addLayout(actions);
  AppTheme::follow(this, [this] { restyle(); });
}

void SetupScopeCard::restyle() { refresh(); }

QWidget *SetupScopeCard::buildAdvancedBlock() {
  advanced_ = new QWidget(this);
  auto *column = new QVBoxLayout(advanced_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  auto *seriesLabel = new QLabel(QStringLiteral(u"سلسلة / مقرر المستوى الرفيع"), advanced_);
  setStyleRole(seriesLabel, StyleRole::secondaryText);
  column->addWidget(seriesLabel);
  series_ = new QComboBox(advanced_);
  series_->setObjectName(QStringLiteral("seriesBox"));
  for (const AdvancedBookSeries &entry : advancedBookSeries()) series_->addItem(entry.label, entry.value);
  connect(series_, &QComboBox::activated, this,
          [this](int index) { chooseAdvancedBook(page_, series_->itemData(index).toString()); });
  column->addWidget(series_);
  auto *novelLabel =
      new QLabel(QStringLiteral(u"اسم القصة / المسرحية المقررة (مثل David Copperfield / Macbeth)"), advanced_);
  setStyleRole(novelLabel, StyleRole::secondaryText);
  column->addWidget(novelLabel);
  novel_ = new QLineEdit(advanced_);
  novel_->setObjectName(QStringLiteral("novelField"));
  connect(novel_, &QLineEdit::textEdited, this, [this](const QString &text) { editAdvancedNovel(page_, text); });
  column->addWidget(novel_);
  return advanced_;
}

QWidget *SetupScopeCard::buildGradeCard() {
  auto *card = new SetupTapCard(this);
  card->setObjectName(QStringLiteral("gradeCard"));
  styleInnerCard(card);
  auto *row = new QHBoxLayout(card);
  row->setContentsMargins(12, 8, 12, 8);
  auto *texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto *caption = new QLabel(QStringLiteral(u"الصف الدراسي"), card);
  setStyleRole(caption, StyleRole::secondaryText);
  gradeName_ = new QLabel(card);
  setTextRole(gradeName_, TextRole::label);
  // The name may begin with Latin letters; it still sits at the start of the right-to-left card.
  gradeName_->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
  texts->addWidget(caption);
  texts->addWidget(gradeName_);
  row->addLayout(texts, 1);
  // It opens a list below, as the unit card's does: a drop-down mark, not a chevron.
  changeGrade_ = textLabel(QStringLiteral(u"تغيير ▾"), TextRole::label, card);
  setLabelColor(changeGrade_, [](const ThemeColors &c) { return c.primary; });
  row->addWidget(changeGrade_);
  connect(card, &SetupTapCard::tapped, this,
          [this] { openGradePickerModal(page_, this, deriveSetupView(page_).grade->id); });
  gradeCard_ = card;
  return card;
}

QWidget *SetupScopeCard::buildUnitCard() {
  auto *card = new SetupTapCard(this);
  card->setObjectName(QStringLiteral("unitCard"));
  styleInnerCard(card);
  card->setLayoutDirection(Qt::LeftToRight);
  auto *row = new QHBoxLayout(card);
  row->setContentsMargins(12, 8, 12, 8);
  row->setSpacing(8);
  unitBadge_ = badge(card);
  unitTitle_ = new ElidedLabel({}, card);
  unitTitle_->setObjectName(QStringLiteral("unitTitle"));
  setTextRole(unitTitle_, TextRole::label);
  mcqBadge_ = badge(card);
  mcqBadge_->setObjectName(QStringLiteral("mcqBadge"));
  auto *arrow = new QLabel(QStringLiteral(u"▾"), card);
  row->addWidget(unitBadge_);
  row->addWidget(unitTitle_, 1);
  row->addWidget(mcqBadge_);
  row->addWidget(arrow);
  connect(card, &SetupTapCard::tapped, this, [this] {
    const SetupStepView view = deriveSetupView(page_);
    openUnitPickerModal(page_, this, view.units, view.currentUnitNumber);
  });
  unitCard_ = card;
  return card;
}

QPushButton *SetupScopeCard::unitChip(int unitNumber) const {
  const qsizetype at = stripNumbers_.indexOf(unitNumber);
  return at < 0 ? nullptr : unitChips_[at];
}

void SetupScopeCard::refreshUnitStrip(const SetupStepView &view) {
  QList<int> numbers;
  for (const UnitRef &unit : view.units) numbers << unit->unitNumber;
  if (numbers != stripNumbers_) {
    // Removed later: the chip tapped may be the one whose tap led here.
    for (QPushButton *chip : unitChips_) chip->deleteLater();
    unitChips_.clear();
    stripNumbers_ = numbers;
    for (int n : numbers) {
      auto *chip = new QPushButton(QStringLiteral("U%1").arg(n));
      chip->setObjectName(QStringLiteral("unitChip%1").arg(n));
      chip->setCursor(Qt::PointingHandCursor);
      chip->setFixedHeight(kScopeStripHeight - 4);
      connect(chip, &QPushButton::clicked, this, [this, n] { tapUnitChip(page_, n); });
      strip_->insertWidget(strip_->count() - 1, chip);
      unitChips_ << chip;
    }
  }
  const bool unitExam = view.scope == ExamScope::unitExam;
  const QColor fill = QColor::fromRgba(unitExam ? kUnitBlue : kMixPurple);
  for (int i = 0; i < unitChips_.size(); ++i) {
    const int n = stripNumbers_[i];
    const bool selected = unitExam ? n == view.currentUnitNumber : page_.cumulativeUnits().contains(n);
    unitChips_[i]->setProperty("selected", selected);
    applyAccentLook(unitChips_[i], fill, selected ? AccentLook::filled : AccentLook::neutral, {}, 14,
                    AccentPadding::tight);
  }
}

void SetupScopeCard::refresh() {
  const SetupStepView view = deriveSetupView(page_);
  scope_->setSelected({static_cast<int>(view.scope)});
  schoolType_->setSelected({page_.schoolType() == SchoolType::government ? 0 : 1});
  const bool language = page_.schoolType() == SchoolType::language;
  advanced_->setVisible(language);
  if (language) {
    const int at = series_->findData(page_.advancedBookName());
    series_->setCurrentIndex(at >= 0 ? at : series_->findData(QStringLiteral("Upstream / Aim High")));
    if (novel_->text() != page_.advancedNovelName()) novel_->setText(page_.advancedNovelName());
  }
  gradeName_->setText(bidi::rightToLeftLine(view.grade->name));

  const bool unitExam = view.scope == ExamScope::unitExam;
  unitBadge_->setText(unitExam ? QStringLiteral("UNIT") : QStringLiteral("MIX"));
  paintBadge(unitBadge_, unitExam ? kUnitBlue : kMixPurple);
  const ModernUnitData *shown = nullptr;
  if (unitExam) {
    shown = view.currentUnit.get();
  } else if (page_.exam()) {
    shown = &page_.exam()->unit;
  }
  unitTitle_->setFullText(shown ? shown->unitTitleEn : QString());
  mcqBadge_->setText(QString::number(shown ? shown->mcqs.size() : 0) + QStringLiteral(" MCQs"));
  paintBadge(mcqBadge_, ThemeAccents::deepTeal);
  refreshUnitStrip(view);

  difficulty_->setSelected({static_cast<int>(page_.difficultyProfile())});
  model_->setText(modelButtonLabel(page_.modelLetter()));
  // Another model than A is marked in the warning colour; model A keeps the theme's button.
  const bool alternative = page_.modelLetter() != QLatin1String("A");
  if (alternative)
    applyAccentLook(model_, AppTheme::current().warning, AccentLook::filled, {}, 10, AccentPadding::roomy);
  else
    clearAccentLook(model_);
}

#include "moc_setup_scope_card.cpp"
