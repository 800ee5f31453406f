#include "dictionary_screens/curriculum_talking_dictionary_page.h"

#include <QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/core/arabic_count.h"
#include "curriculum/question_bank_hub_service.h"
#include "dictionary_screens/core_vocab_extractor_sheet.h"
#include "dictionary_screens/dictionary_ui_bits.h"
#include "dictionary_screens/spoken_vocab_card.h"
#include "dictionary_screens/talking_dictionary_parts.h"
#include "dictionary_screens/unit_talking_lessons_page.h"
#include "platform/core/detached_task.h"
#include "platform/ui/busy_view.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/choice_chips.h"
#include "platform/ui/clear_layout.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_app_bar.h"
#include "platform/ui/scroll_column.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/text_role.h"
#include "services/grade_preference_service.h"
#include "services/tts_service.h"
#include "services_ui/pronunciation_settings_sheet.h"

QString CurriculumTalkingDictionaryPage::normalizeGradeId(const QString &gradeId) {
  const QString g = gradeId.trimmed().toLower();
  static const QList<std::pair<QStringList, QString>> table = {{{"s3", "sec3"}, "sec3"},
                                                               {{"s2", "sec2", "sec2_gen", "sec2_bac"}, "sec2_bac"},
                                                               {{"s1", "sec1"}, "sec1"},
                                                               {{"m3", "prep3"}, "prep3"},
                                                               {{"m2", "prep2"}, "prep2"},
                                                               {{"m1", "prep1"}, "prep1"},
                                                               {{"p6", "primary6", "prim6"}, "primary6"},
                                                               {{"p5", "primary5", "prim5"}, "primary5"},
                                                               {{"p4", "primary4", "prim4"}, "primary4"}};
  for (const auto &[forms, id] : table)
    if (forms.contains(g)) return id;
  return QStringLiteral("prep1");
}

QString CurriculumTalkingDictionaryPage::gradeChipTitle(const QString &hubId) {
  static const QHash<QString, QString> titles = {
      {"sec3", QStringLiteral(u"3 ثانوي")},       {"sec2_bac", QStringLiteral(u"2 ثانوي (بكالوريا)")},
      {"sec1", QStringLiteral(u"1 ثانوي")},       {"prep3", QStringLiteral(u"3 إعدادي")},
      {"prep2", QStringLiteral(u"2 إعدادي")},     {"prep1", QStringLiteral(u"1 إعدادي")},
      {"primary6", QStringLiteral(u"6 ابتدائي")}, {"primary5", QStringLiteral(u"5 ابتدائي")},
      {"primary4", QStringLiteral(u"4 ابتدائي")}};
  return titles.value(hubId, hubId);
}

CurriculumTalkingDictionaryPage::CurriculumTalkingDictionaryPage(const QString &initialGradeId,
                                                                 std::optional<int> initialUnitNumber, QWidget *parent)
    : QWidget(parent), initialUnit_(initialUnitNumber) {
  setObjectName(QStringLiteral("curriculumTalkingDictionaryPage"));
  setLayoutDirection(Qt::RightToLeft);
  if (!initialGradeId.trimmed().isEmpty())
    gradeId_ = normalizeGradeId(initialGradeId);
  else if (const auto g = GradePreferenceService::currentGradeNotifier().value(); g && !g->gradeId.isEmpty())
    gradeId_ = normalizeGradeId(g->gradeId);
  else
    gradeId_ = QStringLiteral("prep1");

  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto *bar = new PageAppBar(QStringLiteral(u"القاموس الناطق للمناهج الدراسية"), this);
  bar->setSubtitle(QStringLiteral(u"كلمات الوحدات والدروس بنطق صوتي واضح ومتقن"));
  connect(bar->addIconAction(QStringLiteral("settings"), QStringLiteral(u"إعدادات النطق واللكنة"),
                             QStringLiteral("pronunciationSettings")),
          &QToolButton::clicked, this, [this] {
            runDetached(PronunciationSettingsSheet::open(
                this, [](QString text) -> QCoro::Task<> { co_await TtsService::speakWord(text); }));
          });
  auto openCore = [this] { runDetached(CoreVocabExtractorSheet::show(this, grade(), units_)); };
  connect(bar->addIconAction(QStringLiteral("star"), QStringLiteral(u"استخراج أهم كلمات الدروس"),
                             QStringLiteral("coreVocabulary")),
          &QToolButton::clicked, this, openCore);
  column->addWidget(bar);

  auto *top = new QWidget(this);
  auto *topColumn = new QVBoxLayout(top);
  topColumn->setContentsMargins(14, 10, 14, 6);
  QStringList chipTitles;
  for (const BankGradeInfo &g : QuestionBankHubService::supportedGrades()) chipTitles << gradeChipTitle(g.hubId);
  grades_ = new ChoiceChips(chipTitles, ChoiceChips::Mode::single, top);
  grades_->setObjectName(QStringLiteral("talkingGrades"));
  topColumn->addWidget(dictionary_ui::chipStrip(grades_, top));
  connect(grades_, &ChoiceChips::selectionChanged, this, [this] {
    const int i = grades_->selectedIndex();
    if (i >= 0) selectGrade(QuestionBankHubService::supportedGrades()[i].hubId);
  });
  bannerSlot_ = new QVBoxLayout;
  bannerSlot_->setContentsMargins(0, 0, 0, 0);
  topColumn->addLayout(bannerSlot_);
  openCore_ = openCore;
  search_ = new QLineEdit(top);
  search_->setObjectName(QStringLiteral("talkingSearch"));
  search_->setClearButtonEnabled(true);
  connect(search_, &QLineEdit::textChanged, this, [this] { rebuild(); });
  topColumn->addWidget(search_);
  column->addWidget(top);
  ScrollColumn scroll = scrollColumn(this, QMargins(14, 6, 14, 14));
  body_ = scroll.column;
  column->addWidget(scroll.area, 1);
  runDetached(load());
}

CurriculumTalkingDictionaryPage::~CurriculumTalkingDictionaryPage() { runDetached(TtsService::stop()); }

const BankGradeInfo &CurriculumTalkingDictionaryPage::grade() const {
  const QList<BankGradeInfo> &all = QuestionBankHubService::supportedGrades();
  for (const BankGradeInfo &g : all)
    if (g.hubId == gradeId_) return g;
  return all.first();
}

void CurriculumTalkingDictionaryPage::selectGrade(const QString &hubId) {
  if (hubId == gradeId_) return;
  gradeId_ = hubId;
  search_->clear();
  runDetached(load());
}

QCoro::Task<> CurriculumTalkingDictionaryPage::load() {
  QPointer<CurriculumTalkingDictionaryPage> self(this);
  const quint64 generation = ++generation_;
  loading_ = true;
  rebuild();
  const QList<BankUnit> units = co_await QuestionBankHubService::loadUnitsForGrade(gradeId_);
  if (!self || generation != generation_) co_return;
  units_ = units;
  loading_ = false;
  rebuild();
  if (initialUnit_ && !units_.isEmpty()) {
    BankUnit target = units_.first();
    for (const BankUnit &u : units_)
      if (u.unitNumber == *initialUnit_) {
        target = u;
        break;
      }
    QTimer::singleShot(0, this, [this, target] { openUnit(target); });
  }
}

void CurriculumTalkingDictionaryPage::openUnit(const BankUnit &unit) {
  Navigator::root()->push(new UnitTalkingLessonsPage(grade(), unit));
}

void CurriculumTalkingDictionaryPage::rebuild() {
  const BankGradeInfo &g = grade();
  const QList<BankGradeInfo> &all = QuestionBankHubService::supportedGrades();
  QStringList hubIds;
  for (int i = 0; i < all.size(); ++i) {
    hubIds << all[i].hubId;
    if (all[i].hubId == gradeId_) grades_->setSelected({i});
  }
  talking_dictionary::colourGradeChips(grades_, hubIds, gradeId_);
  if (bannerGrade_ != g.hubId) {
    clearLayout(bannerSlot_);
    bannerSlot_->addWidget(talking_dictionary::coreWordsBanner(g.titleAr, openCore_, this));
    bannerGrade_ = g.hubId;
  }
  search_->setPlaceholderText(QStringLiteral(u"ابحث عن أي كلمة أو معنى في ") + g.titleAr + QStringLiteral("..."));
  clearLayout(body_);
  if (loading_) {
    body_->addWidget(busyView(QStringLiteral("talkingBusy"), this));
    body_->addStretch(1);
    return;
  }
  const QString q = search_->text().trimmed();
  if (!q.isEmpty()) {
    const QString lower = q.toLower();
    int found = 0;
    for (const BankUnit &u : units_)
      for (const BankVocab &v : u.vocabulary)
        if (v.word.toLower().contains(lower) || v.definitionAr.contains(q) || v.example.toLower().contains(lower)) {
          body_->addWidget(new SpokenVocabCard(v, false, 0,
                                               QStringLiteral(u"الوحدة ") + QString::number(u.unitNumber) +
                                                   QStringLiteral(" (") + u.title + QLatin1Char(')'),
                                               this));
          ++found;
        }
    if (found == 0)
      body_->addWidget(textLabel(QStringLiteral(u"لم يتم العثور على كلمات مطابقة لـ \"") + q + QLatin1Char('"'),
                                 TextRole::subtitle, this, true));
    body_->addStretch(1);
    return;
  }
  if (units_.isEmpty()) {
    body_->addWidget(textLabel(QStringLiteral(u"📘 جاري تجهيز مفردات ووحدات ") + g.titleAr + QStringLiteral("..."),
                               TextRole::subtitle, this, true));
    body_->addStretch(1);
    return;
  }
  int total = 0;
  for (const BankUnit &u : units_) total += int(u.vocabulary.size());
  auto *header = new CardFrame(this);
  auto *hc = new QVBoxLayout(header);
  hc->addWidget(textLabel(g.titleAr, TextRole::title, header));
  hc->addWidget(captionLabel(QStringLiteral(u"وحدات الترم الأول • إجمالي ") +
                                 arabicCount(total, arabic_nouns::talkingWord) + QStringLiteral(u" 🔊"),
                             header));
  body_->addWidget(header);
  for (const BankUnit &u : units_)
    body_->addWidget(talking_dictionary::unitCard(
        u, [this, u] { openUnit(u); }, this));
  body_->addStretch(1);
}

#include "moc_curriculum_talking_dictionary_page.cpp"
