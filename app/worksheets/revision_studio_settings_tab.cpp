/*
 * Builds the studio's settings as four cards, for layout, theme, teacher details and printed
 * sections with the font scale, and keeps them in step with the page's model. A control puts its
 * new value into one field of a change set, applies it with copyWith and gives the result to
 * updateModel. In the other direction refresh writes the model into the controls, rebuilding them
 * first when the accent has changed. The five text fields belong to the page: they move into each
 * new build, and refresh does not write to them.
 */
#include "worksheets/revision_studio_settings_tab.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolTip>
#include <QVBoxLayout>
#include <cmath>

#include "platform/ui/app_theme.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/checked_accent.h"
#include "platform/ui/text_role.h"
#include "platform/ui/divider.h"
#include "platform/ui/icons.h"
#include "platform/ui/choice_chips.h"
#include "platform/ui/styled_label.h"
#include "worksheets/unit_revision_sheet_page.h"
#include "worksheets/worksheet_look.h"
#include "worksheets/worksheet_section_card.h"

namespace {

// Holds two member pointers to one setting: flag is read to tick the box, change is written when
// it is clicked. If they named different settings, a box would show one and switch another.
struct SectionSwitch {
  const char16_t *label;
  bool UnitRevisionSheetModel::*flag;
  std::optional<bool> UnitRevisionSheetChanges::*change;
};

// The order is shared with switches_: box i is made from row i, and refresh reads row i's flag for
// it. kLayouts and layouts_ are paired in the same way.
const SectionSwitch kSwitches[] = {
    {u"جدول المفردات المركزة", &UnitRevisionSheetModel::includeVocab, &UnitRevisionSheetChanges::includeVocab},
    {u"إظهار المترادفات والمضادات والأمثلة (في وضع الملزمة)", &UnitRevisionSheetModel::includeSynonymsAntonyms,
     &UnitRevisionSheetChanges::includeSynonymsAntonyms},
    {u"كبسولة القواعد النحوية", &UnitRevisionSheetModel::includeGrammar, &UnitRevisionSheetChanges::includeGrammar},
    {u"فخاخ الامتحان والفروق اللغوية", &UnitRevisionSheetModel::includeExamTraps,
     &UnitRevisionSheetChanges::includeExamTraps},
    {u"ملخص القصة ومهارات الكتابة", &UnitRevisionSheetModel::includeWritingAndStory,
     &UnitRevisionSheetChanges::includeWritingAndStory},
    {u"تدريبات سريعة على الوحدة (MCQs)", &UnitRevisionSheetModel::includePracticeDrills,
     &UnitRevisionSheetChanges::includePracticeDrills},
    {u"إدراج نموذج الإجابة والتفسير", &UnitRevisionSheetModel::includeAnswerKey,
     &UnitRevisionSheetChanges::includeAnswerKey},
    {u"شريط اسم الطالب والفصل والدرجة", &UnitRevisionSheetModel::includeStudentBar,
     &UnitRevisionSheetChanges::includeStudentBar},
    {u"علامة مائية باسم المعلم في الخلفية", &UnitRevisionSheetModel::includeWatermark,
     &UnitRevisionSheetChanges::includeWatermark},
};

struct LayoutChoice {
  RevisionSheetLayoutMode mode;
  const char16_t *title;
  const char16_t *description;
};

const LayoutChoice kLayouts[] = {
    {RevisionSheetLayoutMode::compactCapsule, u"كبسولة ليلة الامتحان (مكثفة)",
     u"جدول مزدوج الأعمدة وتدريبات مختصرة لتوفير أوراق التصوير"},
    {RevisionSheetLayoutMode::fullBooklet, u"ملزمة مراجعة الوحدة الشاملة",
     u"مفردات كاملة بالمترادفات والأمثلة + شرح القواعد + تدريبات موسعة"},
};

// Whole percentages, because a slider works in integers; the model holds the same scale as a
// fraction, so 85 here is 0.85 there.
constexpr int kScaleMin = 85, kScaleMax = 115, kScaleStep = 5;

}  // namespace

// Rounds because a product can land just below the whole number: 1.15 * 100 is 114.99999999999999
// in a double, which a plain cast would show as 114%.
QString RevisionStudioSettingsTab::scaleText(double scale) {
  return QString::number(std::lround(scale * 100)) + QLatin1Char('%');
}

// The controls exist from here on but show the sheet's values only after the first refresh. The
// page's five text fields must already be created, because the branding card lays them out during
// this call.
RevisionStudioSettingsTab::RevisionStudioSettingsTab(UnitRevisionSheetPage &page, QWidget *parent)
    : QScrollArea(parent), page_(page) {
  setObjectName(QStringLiteral("studioSettingsTab"));
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
  rebuild();
}

void RevisionStudioSettingsTab::rebuild() {
  // Set first, since the card builders read it. The two lists are emptied because their buttons
  // belong to the content being replaced.
  builtAccent_ = page_.accent();
  layouts_.clear();
  switches_.clear();
  auto *inner = new QWidget;
  auto *column = new QVBoxLayout(inner);
  column->setContentsMargins(16, 12, 16, 16);
  column->setSpacing(12);
  column->addWidget(buildLayoutCard());
  column->addWidget(buildThemeCard());
  column->addWidget(buildBrandingCard());
  column->addWidget(buildSectionsCard());
  column->addStretch(1);
  // The page's text fields have moved into the new content; the old one goes later, since the
  // click that changed the theme comes from inside it.
  if (QWidget *old = takeWidget()) old->deleteLater();
  setWidget(inner);
}

QWidget *RevisionStudioSettingsTab::buildLayoutCard() {
  auto *card = new WorksheetSectionCard(QStringLiteral("view_carousel"), QStringLiteral(u"نمط الإخراج وحجم الورق A4"),
                                        builtAccent_);
  for (const LayoutChoice &choice : kLayouts) {
    auto *tile = new CardFrame(card, 12);
    tile->setObjectName(QStringLiteral("layoutTile"));
    tile->setFill({});
    auto *box = new QVBoxLayout(tile);
    // The radio must stay a direct child of its tile: refresh casts its parent to CardFrame to
    // draw the border. With separate parents the two radios do not exclude each other by
    // themselves; refresh checks one and clears the other.
    auto *radio = new QRadioButton(QString::fromUtf16(choice.title), tile);
    radio->setObjectName(choice.mode == RevisionSheetLayoutMode::compactCapsule ? QStringLiteral("layoutCompact")
                                                                                : QStringLiteral("layoutBooklet"));
    box->addWidget(radio);
    box->addWidget(captionLabel(QString::fromUtf16(choice.description), tile));
    connect(radio, &QRadioButton::clicked, this, [this, mode = choice.mode] {
      if (page_.model()) page_.updateModel(page_.model()->copyWith({.layoutMode = mode}));
    });
    layouts_ << radio;
    card->content()->addWidget(tile);
  }
  return card;
}

QWidget *RevisionStudioSettingsTab::buildThemeCard() {
  auto *card = new WorksheetSectionCard(QStringLiteral("dashboard_customize"), QStringLiteral(u"ثيم الطباعة والألوان"),
                                        builtAccent_);
  QStringList labels;
  for (RevisionSheetTheme theme : allRevisionSheetThemes()) labels << worksheet_look::themeLabel(theme);
  themes_ = new ChoiceChips(labels, ChoiceChips::Mode::single, card);
  themes_->setObjectName(QStringLiteral("themeChips"));
  const QList<RevisionSheetTheme> themes = allRevisionSheetThemes();
  for (int i = 0; i < themes.size(); ++i) {
    worksheet_look::setThemeSwatch(themes_->chip(i), worksheet_look::accentFor(themes[i]));
    setChipAccent(themes_->chip(i), worksheet_look::accentFor(themes[i]));
  }
  connect(themes_, &ChoiceChips::selectionChanged, this, [this, themes](const QList<int> &) {
    // Choosing the chip already chosen sets it again.
    const int index = themes_->selectedIndex();
    if (page_.model() && index >= 0) page_.updateModel(page_.model()->copyWith({.theme = themes[index]}));
  });
  card->content()->addWidget(themes_);
  return card;
}

QWidget *RevisionStudioSettingsTab::buildBrandingCard() {
  auto *card = new WorksheetSectionCard(QStringLiteral("badge"), QStringLiteral(u"بيانات المعلم والبراندينج على الشيت"),
                                        builtAccent_);
  auto *grid = new QGridLayout;
  grid->setHorizontalSpacing(10);
  // The caption goes in row and the edit in row + 1, so fields step by two. Phone and custom title
  // share rows 4 and 5, in columns 0 and 1; the others span both columns.
  struct Field {
    QLineEdit *edit;
    const char16_t *label;
    std::optional<QString> UnitRevisionSheetChanges::*member;
    // Whether typing also calls saveBrandingPrefs. The custom title is the one field without it,
    // so its text goes into the sheet alone.
    bool branding;
    int row, col, span;
  };
  const Field fields[] = {
      {page_.teacherNameField, u"اسم المعلم / الأكاديمية في الترويسة", &UnitRevisionSheetChanges::teacherName, true, 0,
       0, 2},
      {page_.teacherSubtitleField, u"الوصف الوظيفي أو اسم السنتر", &UnitRevisionSheetChanges::teacherSubtitle, true, 2,
       0, 2},
      {page_.teacherPhoneField, u"رقم الهاتف للتواصل (اختياري)", &UnitRevisionSheetChanges::teacherPhone, true, 4, 0,
       1},
      {page_.customTitleField, u"عنوان مخصص للشيت (اختياري)", &UnitRevisionSheetChanges::customSheetTitle, false, 4, 1,
       1},
      {page_.footerNoteField, u"ملاحظة أسفل الصفحة (Footer)", &UnitRevisionSheetChanges::customFooterNote, true, 6, 0,
       2},
  };
  for (const Field &f : fields) {
    grid->addWidget(captionLabel(QString::fromUtf16(f.label), card), f.row, f.col, 1, f.span);
    grid->addWidget(f.edit, f.row + 1, f.col, 1, f.span);
    // Wired once: the fields outlive the rebuilt cards.
    if (f.edit->property("wired").toBool()) continue;
    f.edit->setProperty("wired", true);
    // The page is the context object and the lambda holds a page pointer instead of this, so the
    // connection does not depend on the tab. textEdited fires for typing and not for setText.
    connect(f.edit, &QLineEdit::textEdited, &page_,
            [page = &page_, member = f.member, branding = f.branding](const QString &text) {
              if (!page->model()) return;
              UnitRevisionSheetChanges changes;
              changes.*member = text;
              page->updateModel(page->model()->copyWith(changes));
              if (branding) page->saveBrandingPrefs();
            });
  }
  card->content()->addLayout(grid);
  return card;
}

QWidget *RevisionStudioSettingsTab::buildSectionsCard() {
  auto *card = new WorksheetSectionCard(QStringLiteral("check_box"), QStringLiteral(u"أقسام ومحتويات ورقة المراجعة"),
                                        builtAccent_);
  for (const SectionSwitch &s : kSwitches) {
    auto *box = new QCheckBox(QString::fromUtf16(s.label), card);
    connect(box, &QCheckBox::clicked, this, [this, change = s.change](bool on) {
      if (!page_.model()) return;
      UnitRevisionSheetChanges changes;
      changes.*change = on;
      page_.updateModel(page_.model()->copyWith(changes));
    });
    switches_ << box;
    card->content()->addWidget(box);
  }
  card->content()->addWidget(new Divider(card));
  auto *row = new QHBoxLayout;
  row->addWidget(new QLabel(QStringLiteral(u"مقياس حجم الخط:"), card));
  slider_ = new QSlider(Qt::Horizontal, card);
  slider_->setObjectName(QStringLiteral("fontScaleSlider"));
  slider_->setRange(kScaleMin, kScaleMax);
  slider_->setSingleStep(kScaleStep);
  slider_->setPageStep(kScaleStep);
  slider_->setTickInterval(kScaleStep);
  slider_->setTickPosition(QSlider::TicksBelow);
  row->addWidget(slider_, 1);
  scaleValue_ = new QLabel(card);
  scaleValue_->setObjectName(QStringLiteral("fontScaleValue"));
  row->addWidget(scaleValue_);
  connect(slider_, &QSlider::valueChanged, this, [this](int value) {
    // The slider moves in steps of five per cent.
    const int stepped = kScaleMin + std::lround(double(value - kScaleMin) / kScaleStep) * kScaleStep;
    // A value between stops is snapped, and setValue calls this handler again with the stop, so
    // the outer call ends here. Moving to 93 gives (93 - 85) / 5 = 1.6, rounded to 2, so 95; 92
    // gives 1.4 and goes to 90.
    if (stepped != value) {
      slider_->setValue(stepped);
      return;
    }
    const double scale = stepped / 100.0;
    slider_->setToolTip(scaleText(scale));
    // Skips an update that would change nothing, as when a move from 95 to 96 is snapped back to
    // 95. The tolerance avoids testing doubles for equality.
    if (page_.model() && std::abs(page_.model()->fontScale - scale) > 1e-9)
      page_.updateModel(page_.model()->copyWith({.fontScale = scale}));
  });
  card->content()->addLayout(row);
  return card;
}

void RevisionStudioSettingsTab::refresh(const UnitRevisionSheetModel &model) {
  // This has to come first: newly built controls do not carry the sheet's values yet, and the
  // steps below fill them in.
  if (page_.accent() != builtAccent_) rebuild();
  const QColor accent = builtAccent_;
  for (int i = 0; i < layouts_.size(); ++i) {
    const bool chosen = kLayouts[i].mode == model.layoutMode;
    const QSignalBlocker quiet(layouts_[i]);
    layouts_[i]->setChecked(chosen);
    // The chosen layout's tile is framed in the sheet's accent and its name set in bold.
    auto *tile = static_cast<CardFrame *>(layouts_[i]->parentWidget());
    if (chosen)
      tile->setBorder(CardFrame::fixed(accent), 2);
    else
      tile->setBorder([](const ThemeColors &c) { return c.outlineVariant; });
    setTextRole(layouts_[i], chosen ? TextRole::label : TextRole::body);
  }
  // Selects by the enum's number, while the chips were made by position in
  // allRevisionSheetThemes(). That list must follow the enum's values from zero, or the wrong chip
  // is marked.
  themes_->setSelected({static_cast<int>(model.theme)});
  for (int i = 0; i < switches_.size(); ++i) {
    const QSignalBlocker quiet(switches_[i]);
    switches_[i]->setChecked(model.*(kSwitches[i].flag));
  }
  {
    // Without the blocker, setValue would run the slider's handler and write to the model: a
    // stored 0.93 would be snapped to 95 and sent to the page as 0.95 just by being shown.
    const QSignalBlocker quiet(slider_);
    slider_->setValue(static_cast<int>(std::lround(model.fontScale * 100)));
  }
  // The slider's handler leaves this label alone, so its text follows the model passed to refresh.
  scaleValue_->setText(scaleText(model.fontScale));
}

#include "moc_revision_studio_settings_tab.cpp"
