#include "dictionary_screens/core_vocab_extractor_sheet.h"

#include <QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/core/arabic_count.h"
#include "curriculum/question_bank_hub_service.h"
#include "dictionary/unit_lesson_division.h"
#include "dictionary_screens/dictionary_ui_bits.h"
#include "platform/core/clipboard.h"
#include "platform/core/detached_task.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/busy_view.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/status_chip.h"
#include "platform/ui/choice_chips.h"
#include "platform/ui/clear_layout.h"
#include "platform/ui/snack_bar.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/text_role.h"

QCoro::Task<> CoreVocabExtractorSheet::show(QWidget *context, BankGradeInfo grade, QList<BankUnit> units) {
  co_await BottomSheet::show<bool>(context, new CoreVocabExtractorSheet(std::move(grade), std::move(units), context));
}

CoreVocabExtractorSheet::CoreVocabExtractorSheet(BankGradeInfo grade, QList<BankUnit> units, QWidget *host)
    : SheetFrame(QStringLiteral(u"استخراج أهم كلمات الدروس لكل منهج"), QStringLiteral(u"⭐")),
      grade_(std::move(grade)),
      units_(std::move(units)) {
  setObjectName(QStringLiteral("coreVocabExtractorSheet"));
  setLayoutDirection(Qt::RightToLeft);
  setSubtitle(QStringLiteral(u"المفردات الامتحانية الأساسية مع النطق الاستوديو والنسخ المباشر"));
  addCloseButton();
  setHeightShare(host, 0.9);
  body_ = addScrollingBody();
  if (units_.isEmpty())
    runDetached(load());
  else
    rebuild();
}

QCoro::Task<> CoreVocabExtractorSheet::load() {
  QPointer<CoreVocabExtractorSheet> self(this);
  loading_ = true;
  rebuild();
  const QList<BankUnit> units = co_await QuestionBankHubService::loadUnitsForGrade(grade_.hubId);
  if (!self) co_return;
  units_ = units;
  loading_ = false;
  unitIndex_ = 0;
  rebuild();
}

QList<BankVocab> CoreVocabExtractorSheet::listedWords() const {
  if (unitIndex_ >= units_.size()) return {};
  const BankUnit &unit = units_[unitIndex_];
  if (lessonId_ == QLatin1String("all")) return UnitLessonDivision::coreOf(unit.vocabulary);
  const QList<UnitLessonDivision> divisions = UnitLessonDivision::createDivisions(unit.vocabulary);
  if (divisions.isEmpty()) return {};
  for (const UnitLessonDivision &d : divisions)
    if (d.id == lessonId_) return d.coreWords();
  return divisions.first().coreWords();
}

QString CoreVocabExtractorSheet::listTitle() const {
  if (unitIndex_ >= units_.size()) return {};
  const BankUnit &unit = units_[unitIndex_];
  if (lessonId_ == QLatin1String("all")) return QStringLiteral(u"أهم كلمات Unit ") + QString::number(unit.unitNumber);
  const QList<UnitLessonDivision> divisions = UnitLessonDivision::createDivisions(unit.vocabulary);
  UnitLessonDivision chosen = divisions.value(0);
  for (const UnitLessonDivision &d : divisions)
    if (d.id == lessonId_) chosen = d;
  return chosen.title + QStringLiteral(" (") + chosen.subtitle + QLatin1Char(')');
}

void CoreVocabExtractorSheet::copyWords() {
  const QList<BankVocab> words = listedWords();
  if (words.isEmpty()) return;
  Clipboard::setText(UnitLessonDivision::copyText(words, listTitle(), grade_.titleAr));
  SnackBar::show(QStringLiteral(u"تم نسخ (") + QString::number(words.size()) +
                     QStringLiteral(u") من أهم الكلمات إلى الحافظة بنجاح"),
                 SnackBarKind::success, SnackBar::defaultDurationMs);
}

void CoreVocabExtractorSheet::rebuild() {
  clearLayout(body_);
  if (loading_) {
    body_->addWidget(busyView(QStringLiteral("coreVocabBusy"), this));
    body_->addWidget(captionLabel(QStringLiteral(u"جاري استخراج مفردات المنهج..."), this));
    return;
  }
  if (units_.isEmpty()) {
    body_->addWidget(textLabel(QStringLiteral(u"لا توجد وحدات متاحة لهذا الصف"), TextRole::subtitle, this));
    return;
  }
  QStringList unitLabels;
  for (const BankUnit &u : units_)
    unitLabels << QStringLiteral("Unit ") + QString::number(u.unitNumber) + QStringLiteral(": ") + u.titleAr;
  auto *unitChips = new ChoiceChips(unitLabels, ChoiceChips::Mode::single, this);
  unitChips->setObjectName(QStringLiteral("coreUnitChips"));
  unitChips->setSelected({unitIndex_});
  connect(unitChips, &ChoiceChips::selectionChanged, this, [this, unitChips] {
    const int i = unitChips->selectedIndex();
    if (i < 0 || i == unitIndex_) return;
    QTimer::singleShot(0, this, [this, i] {
      unitIndex_ = i;
      lessonId_ = QStringLiteral("all");
      rebuild();
    });
  });
  body_->addWidget(unitChips);
  const BankUnit &unit = units_[unitIndex_];
  const QList<UnitLessonDivision> divisions = UnitLessonDivision::createDivisions(unit.vocabulary);
  if (!divisions.isEmpty()) {
    QStringList lessonLabels{QStringLiteral(u"أهم كلمات الوحدة (") +
                             QString::number(UnitLessonDivision::coreOf(unit.vocabulary).size()) + QLatin1Char(')')};
    int selected = 0;
    for (int i = 0; i < divisions.size(); ++i) {
      lessonLabels << divisions[i].icon + QLatin1Char(' ') + divisions[i].title + QStringLiteral(" (") +
                          QString::number(divisions[i].coreWords().size()) + QLatin1Char(')');
      if (divisions[i].id == lessonId_) selected = i + 1;
    }
    auto *lessonChips = new ChoiceChips(lessonLabels, ChoiceChips::Mode::single, this);
    lessonChips->setSelected({selected});
    connect(lessonChips, &ChoiceChips::selectionChanged, this, [this, lessonChips, divisions] {
      const int i = lessonChips->selectedIndex();
      if (i < 0) return;
      QTimer::singleShot(0, this, [this, id = i == 0 ? QStringLiteral("all") : divisions[i - 1].id] {
        lessonId_ = id;
        rebuild();
      });
    });
    body_->addWidget(lessonChips);
  }
  const QList<BankVocab> words = listedWords();
  auto *countRow = new QHBoxLayout;
  countRow->addWidget(textLabel(arabicCount(words.size(), arabic_nouns::extractedCoreWord), TextRole::label, this), 1);
  auto *copy = dictionary_ui::chipButton(QStringLiteral(u"⧉ نسخ القائمة"), this);
  copy->setObjectName(QStringLiteral("copyCoreWords"));
  connect(copy, &QPushButton::clicked, this, [this] { copyWords(); });
  countRow->addWidget(copy);
  body_->addLayout(countRow);
  if (words.isEmpty()) body_->addWidget(captionLabel(QStringLiteral(u"لا توجد مفردات مستخرجة لهذا الدرس"), this));
  for (int i = 0; i < words.size(); ++i) {
    const BankVocab &v = words[i];
    auto *card = new CardFrame(this);
    auto *col = new QVBoxLayout(card);
    auto *row = new QHBoxLayout;
    auto *number = StatusChip::filledAccent(QString::number(i + 1), AppTheme::current().primary, card);
    number->setCompact(true);
    row->addWidget(number);
    row->addWidget(dictionary_ui::plainLabel(v.word, card, true), 1);
    if (!v.partOfSpeech.isEmpty())
      row->addWidget(new StatusChip(
          v.partOfSpeech, [](const ThemeColors &c) { return c.onSurfaceVariant; }, card));
    auto *say = dictionary_ui::chipButton(QStringLiteral(u"🔊"), card);
    connect(say, &QPushButton::clicked, this, [w = v.word] { dictionary_ui::speakWord(w); });
    row->addWidget(say);
    col->addLayout(row);
    col->addWidget(dictionary_ui::plainLabel(v.definitionAr, card));
    if (!v.example.isEmpty()) {
      auto *example = dictionary_ui::plainLabel(QLatin1Char('"') + v.example + QLatin1Char('"'), card);
      QFont italic = example->font();
      italic.setItalic(true);
      example->setFont(italic);
      col->addWidget(example);
    }
    body_->addWidget(card);
  }
  body_->addStretch(1);
}

#include "moc_core_vocab_extractor_sheet.cpp"
