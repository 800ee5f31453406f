#include "dictionary_screens/quick_vocab_bottom_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "dictionary/dictionary_service.h"
#include "dictionary/saved_word.h"
#include "dictionary/quick_dictionary_service.h"
#include "dictionary/wordbook_service.h"
#include "dictionary_screens/dictionary_ui_bits.h"
#include "dictionary_screens/english_dictionary_page.h"
#include "platform/core/clipboard.h"
#include "platform/core/detached_task.h"
#include "dictionary_screens/dictionary_screens_log.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/busy_view.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/card_frame.h"
#include "platform/core/theme_accents.h"
#include "platform/ui/elided_label.h"
#include "platform/ui/status_chip.h"
#include "platform/ui/clear_layout.h"
#include "platform/ui/flow_layout.h"
#include "platform/ui/navigator.h"
#include "platform/ui/snack_bar.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/text_role.h"

namespace {
QToolButton *quickSheetIcon(const QString &glyph, const QString &tip, QWidget *parent) {
  auto *b = new QToolButton(parent);
  b->setText(glyph);
  b->setToolTip(tip);
  return b;
}
}  // namespace

QCoro::Task<> QuickVocabBottomSheet::show(QWidget *context, QString word, QString sourceDocument, AskAi askAi) {
  const QString w = word.trimmed();
  if (w.isEmpty() || !context) co_return;
  co_await BottomSheet::show<bool>(context,
                                   new QuickVocabBottomSheet(w, std::move(sourceDocument), std::move(askAi), context));
}

QString QuickVocabBottomSheet::askAiQuestion(const QString &word) {
  return QStringLiteral(u"اشرح لي معنى واستخدام \"") + word +
         QStringLiteral(u"\" في اللغة الإنجليزية بالتفصيل مع أمثلة توضيحية وتصريفاتها واستخداماتها في الجمل.");
}

QuickVocabBottomSheet::QuickVocabBottomSheet(QString word, QString sourceDocument, AskAi askAi, QWidget *host)
    : SheetFrame(QString()), word_(std::move(word)), source_(std::move(sourceDocument)), askAi_(std::move(askAi)) {
  setObjectName(QStringLiteral("quickVocabSheet"));
  setLayoutDirection(Qt::RightToLeft);
  setHeightShare(host, 0.85);
  body_ = addScrollingBody();
  rebuild();
  runDetached(fetch());
}

QCoro::Task<> QuickVocabBottomSheet::fetch() {
  QPointer<QuickVocabBottomSheet> self(this);
  try {
    co_await DictionaryService::init();
    if (!self) co_return;
    const QList<DictionaryEntry> results = co_await DictionaryService::search(word_);
    if (!self) co_return;
    if (!results.isEmpty()) {
      related_ = results.mid(1, 3);
      co_await showEntry(results.first());
      co_return;
    }
    const QuickDictionaryResult r = co_await QuickDictionaryService::lookup(word_);
    if (!self) co_return;
    DictionaryEntry e;
    e.word = r.word.isEmpty() ? word_ : r.word;
    e.ar = r.translation;
    e.type = r.kind;
    e.phonetic = r.phonetic;
    e.exampleEn = r.exampleEn;
    e.exampleAr = r.exampleAr;
    for (const QString &s : r.synonyms.split(QLatin1Char(',')))
      if (!s.trimmed().isEmpty()) e.synonyms << s.trimmed();
    e.category = r.fromCurriculum ? QStringLiteral(u"معجم المنهج") : QStringLiteral(u"ترجمة فورية");
    co_await showEntry(e);
  } catch (const std::exception &error) {
    qCWarning(lcDictionaryScreens).noquote()
        << QStringLiteral("QuickVocabBottomSheet error: ") + QString::fromUtf8(error.what());
    if (!self) co_return;
    loading_ = false;
    rebuild();
  }
}

QCoro::Task<> QuickVocabBottomSheet::showEntry(DictionaryEntry entry) {
  QPointer<QuickVocabBottomSheet> self(this);
  const bool inWordbook = co_await WordbookService::isSaved(entry.word);
  if (!self) co_return;
  saved_ = inWordbook || DictionaryService::isFavorite(entry.word);
  entry_ = std::move(entry);
  loading_ = false;
  rebuild();
}

QCoro::Task<> QuickVocabBottomSheet::toggleSave() {
  if (!entry_) co_return;
  QPointer<QuickVocabBottomSheet> self(this);
  if (entry_->word.trimmed().isEmpty()) co_return;
  const bool added = co_await saved_word::toggle(*entry_, source_);
  if (!self) co_return;
  saved_ = added;
  rebuild();
  SnackBar::show(added ? QStringLiteral(u"تمت إضافة الكلمة إلى المفردات المحفوظة")
                       : QStringLiteral(u"تمت إزالة الكلمة من المفردات المحفوظة"),
                 SnackBarKind::success, 1000);
}

void QuickVocabBottomSheet::rebuild() {
  clearLayout(body_);
  if (loading_) {
    body_->addWidget(busyView(QStringLiteral("quickVocabBusy"), this));
    body_->addWidget(captionLabel(QStringLiteral(u"جاري البحث والترجمة الفورية..."), this));
    return;
  }
  const QString word = entry_ ? entry_->word : word_;
  if (!entry_) {
    body_->addWidget(textLabel(QStringLiteral(u"🔍 لم نتمكن من ترجمة هذه العبارة"), TextRole::subtitle, this));
  } else {
    const DictionaryEntry &e = *entry_;
    auto *head = new QHBoxLayout;
    auto *titles = new QVBoxLayout;
    auto *w = dictionary_ui::plainLabel(e.word, this, true);
    w->setObjectName(QStringLiteral("quickWord"));
    titles->addWidget(w);
    if (!e.phonetic.isEmpty()) titles->addWidget(dictionary_ui::plainLabel(e.phonetic, this));
    head->addLayout(titles, 1);
    auto *say = quickSheetIcon(QStringLiteral(u"🔊"), QStringLiteral(u"استماع للنطق الصحيح"), this);
    say->setObjectName(QStringLiteral("quickSpeak"));
    connect(say, &QToolButton::clicked, this, [t = e.word] { dictionary_ui::speak(t); });
    auto *slow = quickSheetIcon(QStringLiteral(u"🐢"), QStringLiteral(u"نطق صوتي بطيء للمبتدئين"), this);
    connect(slow, &QToolButton::clicked, this, [t = e.word] { dictionary_ui::speak(t, true); });
    auto *save =
        quickSheetIcon(saved_ ? QStringLiteral(u"★") : QStringLiteral(u"☆"),
                       saved_ ? QStringLiteral(u"محفوظة في دفتر كلماتي") : QStringLiteral(u"حفظ الكلمة"), this);
    save->setObjectName(QStringLiteral("quickSave"));
    // A saved word's star is amber, as everywhere a word is kept.
    if (saved_) applyAccentLook(save, QColor(ThemeAccents::gold), AccentLook::text);
    connect(save, &QToolButton::clicked, this, [this] { runDetached(toggleSave()); });
    auto *copy = quickSheetIcon(QStringLiteral(u"⧉"), QStringLiteral(u"نسخ النص"), this);
    connect(copy, &QToolButton::clicked, this, [t = e.word] {
      Clipboard::setText(t);
      SnackBar::show(QStringLiteral(u"تم نسخ الكلمة"), SnackBarKind::success, 1000);
    });
    for (QToolButton *b : {say, slow, save, copy}) head->addWidget(b);
    body_->addLayout(head);
    auto *meaningCard = new CardFrame(this);
    auto *mc = new QVBoxLayout(meaningCard);
    auto *chips = new QHBoxLayout;
    chips->addWidget(new StatusChip(
        e.type, [](const ThemeColors &c) { return c.primary; }, meaningCard));
    if (!e.category.isEmpty())
      chips->addWidget(new StatusChip(
          e.category, [](const ThemeColors &c) { return c.secondary; }, meaningCard));
    chips->addStretch(1);
    mc->addLayout(chips);
    auto *meaning = dictionary_ui::plainLabel(e.ar, meaningCard);
    meaning->setObjectName(QStringLiteral("quickMeaning"));
    meaning->setLayoutDirection(Qt::RightToLeft);
    meaning->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    mc->addWidget(meaning);
    if (!e.forms.isEmpty()) {
      auto *forms = new ElidedLabel(QString(), meaningCard);
      forms->setObjectName(QStringLiteral("quickForms"));
      forms->setFullText(QStringLiteral(u"التصريفات: ") + e.forms);
      mc->addWidget(forms);
    }
    body_->addWidget(meaningCard);
    if (!e.exampleEn.isEmpty()) {
      auto *exampleCard = new CardFrame(this);
      auto *ec = new QVBoxLayout(exampleCard);
      auto *row = new QHBoxLayout;
      row->addWidget(textLabel(QStringLiteral(u"مثال توضيحي:"), TextRole::label, exampleCard), 1);
      auto *sayExample = quickSheetIcon(QStringLiteral(u"🔊"), QString(), exampleCard);
      connect(sayExample, &QToolButton::clicked, this, [t = e.exampleEn] { dictionary_ui::speak(t); });
      row->addWidget(sayExample);
      ec->addLayout(row);
      auto *example = dictionary_ui::plainLabel(e.exampleEn, exampleCard);
      QFont italic = example->font();
      italic.setItalic(true);
      example->setFont(italic);
      ec->addWidget(example);
      if (!e.exampleAr.isEmpty()) ec->addWidget(dictionary_ui::plainLabel(e.exampleAr, exampleCard));
      body_->addWidget(exampleCard);
    }
    // Opposites are red so they are never read as words of the same meaning.
    auto tagRow = [this](const QString &heading, const QStringList &items, const QString &name, QRgb color) {
      if (items.isEmpty()) return;
      body_->addWidget(textLabel(heading, TextRole::label, this));
      auto *host = new QWidget(this);
      host->setObjectName(name);
      auto *flow = new FlowLayout(host);
      for (const QString &s : items) flow->addWidget(new StatusChip(s.trimmed(), QColor(color), host));
      body_->addWidget(host);
    };
    tagRow(QStringLiteral(u"مرادفات:"), e.synonyms.mid(0, 4), QStringLiteral("quickSynonyms"), ThemeAccents::skyBlue);
    tagRow(QStringLiteral(u"أضداد:"), e.antonyms.mid(0, 3), QStringLiteral("quickAntonyms"), ThemeAccents::alertRed);
    if (!related_.isEmpty()) {
      body_->addWidget(textLabel(QStringLiteral(u"نتائج ذات صلة:"), TextRole::label, this));
      auto *host = new QWidget(this);
      auto *flow = new FlowLayout(host);
      for (const DictionaryEntry &r : related_) {
        auto *chip = dictionary_ui::chipButton(r.word + QStringLiteral(" (") + r.ar + QLatin1Char(')'), host);
        connect(chip, &QPushButton::clicked, this, [this, r] { runDetached(showEntry(r)); });
        flow->addWidget(chip);
      }
      body_->addWidget(host);
    }
  }
  auto *buttons = new QHBoxLayout;
  auto *open = new QPushButton(QStringLiteral(u"فتح في القاموس الشامل"), this);
  open->setObjectName(QStringLiteral("openFullDictionary"));
  connect(open, &QPushButton::clicked, this, [this, word] {
    BottomSheet::dismiss(this);
    Navigator::root()->push(new EnglishDictionaryPage(word));
  });
  auto *ask = new QPushButton(QStringLiteral(u"شرح مع المعلم الذكي"), this);
  ask->setObjectName(QStringLiteral("askSmartTeacher"));
  connect(ask, &QPushButton::clicked, this, [this, word] {
    AskAi action = askAi_;
    BottomSheet::dismiss(this);
    if (action) action(askAiQuestion(word));
  });
  buttons->addWidget(open);
  buttons->addWidget(ask);
  body_->addLayout(buttons);
  body_->addStretch(1);
}

#include "moc_quick_vocab_bottom_sheet.cpp"
