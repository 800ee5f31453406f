#include "dictionary_screens/dictionary_entry_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "dictionary/dictionary_service.h"
#include "dictionary/saved_word.h"
#include "dictionary_screens/dictionary_ui_bits.h"
#include "platform/core/clipboard.h"
#include "platform/core/detached_task.h"
#include "platform/core/theme_accents.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/elided_label.h"
#include "services/tts_service.h"
#include "platform/ui/status_chip.h"
#include "platform/ui/status_colors.h"
#include "services/app_identity.h"
#include "services_ui/app_files_channel.h"
#include "platform/ui/flow_layout.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/snack_bar.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/text_role.h"

DictionaryEntryCard::DictionaryEntryCard(const DictionaryEntry &entry, QWidget *parent)
    : QWidget(parent), entry_(entry) {
  setObjectName(QStringLiteral("dictionaryEntryCard"));
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto *card = new CardFrame(this);
  outer->addWidget(card);
  auto *column = new QVBoxLayout(card);
  column->setContentsMargins(14, 12, 14, 12);
  column->setSpacing(6);

  auto *top = new QHBoxLayout;
  auto *word = dictionary_ui::plainLabel(entry.word, card, true);
  word->setObjectName(QStringLiteral("entryWord"));
  top->addWidget(word, 1);
  if (!entry.type.isEmpty()) {
    auto *kind = new StatusChip(
        entry.type, [](const ThemeColors &c) { return c.primary; }, card);
    kind->setObjectName(QStringLiteral("entryKind"));
    top->addWidget(kind);
  }
  column->addLayout(top);
  if (!entry.phonetic.isEmpty()) column->addWidget(dictionary_ui::plainLabel(entry.phonetic, card));
  auto *meaning = dictionary_ui::plainLabel(entry.ar, card);
  meaning->setObjectName(QStringLiteral("entryMeaning"));
  meaning->setLayoutDirection(Qt::RightToLeft);
  meaning->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
  setTextRole(meaning, TextRole::label);
  auto *meaningBox = new CardFrame(card, 8);
  meaningBox->setFill([](const ThemeColors &c) { return c.background; });
  meaningBox->setBorder([](const ThemeColors &) { return QColor(); });
  auto *meaningLine = new QVBoxLayout(meaningBox);
  meaningLine->setContentsMargins(10, 6, 10, 6);
  meaningLine->addWidget(meaning);
  column->addWidget(meaningBox);

  auto *actions = new QHBoxLayout;
  speakNormal_ = new QPushButton(QStringLiteral(u"نطق الكلمة"), card);
  speakNormal_->setObjectName(QStringLiteral("speakWord"));
  connect(speakNormal_, &QPushButton::clicked, this, [this] { runDetached(playPronunciation(false)); });
  auto *speakSlow = new QPushButton(QStringLiteral(u"بطيء 0.3x"), card);
  speakSlow->setObjectName(QStringLiteral("speakSlow"));
  applyAccentLook(speakSlow, QColor(ThemeAccents::stone), AccentLook::neutral, QStringLiteral("headphones"));
  connect(speakSlow, &QPushButton::clicked, this, [this] { runDetached(playPronunciation(true)); });
  refreshSpeaking();
  favorite_ = new QPushButton(card);
  favorite_->setObjectName(QStringLiteral("favoriteButton"));
  connect(favorite_, &QPushButton::clicked, this, [this] {
    // A starred word is saved to the student's wordbook too, as the reader's word sheet saves it.
    runDetached([](QPointer<DictionaryEntryCard> self, DictionaryEntry entry) -> QCoro::Task<> {
      const bool added = co_await saved_word::toggle(entry, QStringLiteral(u"القاموس الإنجليزي الشامل"));
      if (!self) co_return;
      SnackBar::show(
          added ? QStringLiteral(u"تمت إضافة الكلمة إلى المفضلة") : QStringLiteral(u"تمت إزالة الكلمة من المفضلة"),
          SnackBarKind::success, 1000);
    }(this, entry_));
  });
  DictionaryService::favoritesNotifier().listen(this, [this] { refreshFavorite(); });
  refreshFavorite();
  actions->addWidget(speakNormal_);
  actions->addWidget(speakSlow);
  actions->addStretch(1);
  actions->addWidget(favorite_);
  column->addLayout(actions);

  if (!entry.forms.isEmpty()) {
    auto *forms = new ElidedLabel(QString(), card);
    forms->setObjectName(QStringLiteral("entryForms"));
    forms->setLayoutDirection(Qt::LeftToRight);
    forms->setFullText(entry.forms);
    column->addWidget(forms);
  }
  if (!entry.exampleEn.isEmpty()) {
    auto *example = new CardFrame(card, 8);
    example->setFill([](const ThemeColors &c) { return c.selectionTint; });
    auto *ex = new QVBoxLayout(example);
    ex->addWidget(dictionary_ui::plainLabel(entry.exampleEn, example));
    if (!entry.exampleAr.isEmpty()) ex->addWidget(dictionary_ui::plainLabel(entry.exampleAr, example));
    column->addWidget(example);
  }
  if (!entry.collocations.isEmpty() || !entry.synonyms.isEmpty() || !entry.antonyms.isEmpty()) {
    auto *chips = new QWidget(card);
    auto *flow = new FlowLayout(chips);
    for (const QString &c : entry.collocations) {
      auto *collocation = new StatusChip(
          c, [](const ThemeColors &t) { return t.onSurfaceVariant; }, chips);
      collocation->setIcon(QStringLiteral("share"));
      flow->addWidget(collocation);
    }
    // Words of the same meaning in green, opposites in red; a press looks the word up.
    auto addSearchChip = [this, chips, flow](const QString &text, const QString &mark, QRgb color) {
      auto *chip = new QPushButton(mark + text, chips);
      applyAccentLook(chip, QColor(color), AccentLook::tinted, {}, 14);
      connect(chip, &QPushButton::clicked, this, [this, text] { emit searchRequested(text); });
      flow->addWidget(chip);
    };
    for (const QString &s : entry.synonyms) addSearchChip(s, QStringLiteral(u"⇄ "), ThemeAccents::emerald);
    for (const QString &a : entry.antonyms) addSearchChip(a, QStringLiteral(u"⊘ "), ThemeAccents::alertRed);
    column->addWidget(chips);
  }
  auto *footer = new QHBoxLayout;
  const QString where = !entry.unitLabel.isEmpty() ? entry.unitLabel : entry.category;
  // The unit an entry was taken from is a green mark; a source without a unit is a quiet note.
  if (!entry.unitLabel.isEmpty()) {
    auto *unit = StatusChip::container(entry.unitLabel, &StatusColors::success, card);
    unit->setObjectName(QStringLiteral("entryUnit"));
    footer->addWidget(unit);
  } else if (!entry.category.isEmpty()) {
    auto *label = captionLabel(entry.category, card);
    label->setTextFormat(Qt::PlainText);
    footer->addWidget(label);
  }
  footer->addStretch(1);
  auto *ask = dictionary_ui::chipButton(QStringLiteral(u"اسأل أمين المكتبة"), card);
  ask->setObjectName(QStringLiteral("askTeacher"));
  connect(ask, &QPushButton::clicked, this, [this] { emit askTeacher(entry_.word); });
  auto *copy = dictionary_ui::chipButton(QStringLiteral(u"⧉"), card);
  copy->setObjectName(QStringLiteral("copyEntry"));
  copy->setToolTip(QStringLiteral(u"نسخ الكلمة وتفاصيلها"));
  connect(copy, &QPushButton::clicked, this, [this] {
    Clipboard::setText(copyText(entry_));
    SnackBar::show(QStringLiteral(u"تم نسخ تفاصيل الكلمة والمثال إلى الحافظة"), SnackBarKind::success,
                   SnackBar::shortDurationMs);
  });
  auto *share = dictionary_ui::chipButton(QStringLiteral(u"⇪"), card);
  share->setObjectName(QStringLiteral("shareEntry"));
  share->setToolTip(QStringLiteral(u"مشاركة الكلمة"));
  connect(share, &QPushButton::clicked, this, [this] { runDetached(AppFilesChannel::shareText(shareText(entry_))); });
  footer->addWidget(ask);
  footer->addWidget(copy);
  footer->addWidget(share);
  column->addLayout(footer);
}

QSize DictionaryEntryCard::sizeHint() const {
  if (!testAttribute(Qt::WA_Resized)) return QWidget::sizeHint();
  return {width(), heightForWidth(width())};
}

// The normal-speed chip is green while this card's word is being spoken, blue otherwise.
void DictionaryEntryCard::refreshSpeaking() {
  applyAccentLook(speakNormal_, QColor(speaking_ ? ThemeAccents::emerald : ThemeAccents::skyBlue), AccentLook::tinted,
                  QStringLiteral("volume_up"));
}

QCoro::Task<> DictionaryEntryCard::playPronunciation(bool slow) {
  QPointer<DictionaryEntryCard> self(this);
  speaking_ = true;
  refreshSpeaking();
  const QString word = entry_.word;
  co_await TtsService::speak(word, slow);
  if (!self) co_return;
  speaking_ = false;
  refreshSpeaking();
}

void DictionaryEntryCard::refreshFavorite() {
  const bool on = DictionaryService::isFavorite(entry_.word);
  favorite_->setText(on ? QStringLiteral(u"★") : QStringLiteral(u"☆"));
  applyAccentLook(favorite_, QColor(on ? ThemeAccents::gold : ThemeAccents::stone),
                  on ? AccentLook::tinted : AccentLook::text);
  favorite_->setToolTip(on ? QStringLiteral(u"إزالة من المفضلة") : QStringLiteral(u"حفظ في المفضلة"));
}

QString DictionaryEntryCard::copyText(const DictionaryEntry &e) {
  QString out = e.word + QStringLiteral(" (") + e.type + QStringLiteral(")\n");
  if (!e.phonetic.isNull()) out += e.phonetic + QLatin1Char('\n');
  out += QStringLiteral(u"المعنى: ") + e.ar + QLatin1Char('\n');
  if (!e.exampleEn.isNull()) {
    out += QStringLiteral(u"مثال: ") + e.exampleEn + QLatin1Char('\n');
    if (!e.exampleAr.isNull()) out += e.exampleAr + QLatin1Char('\n');
  }
  if (!e.forms.isNull()) out += QStringLiteral(u"التصريفات: ") + e.forms + QLatin1Char('\n');
  out += QStringLiteral(u"\nعبر تطبيق «Tarnavelo»\n");
  return out;
}

QString DictionaryEntryCard::shareText(const DictionaryEntry &e) {
  QString out = QStringLiteral(u"قاموس Tarnavelo:\n• ") + e.word + QStringLiteral(" [") + e.phonetic +
                QStringLiteral("]\n") + QStringLiteral(u"النوع: ") + e.type + QStringLiteral(u"\nالمعنى: ") + e.ar +
                QLatin1Char('\n');
  if (!e.exampleEn.isEmpty()) out += QStringLiteral(u"مثال: ") + e.exampleEn + QLatin1Char('\n') + e.exampleAr;
  out += QStringLiteral(u"\n\nحمّل التطبيق لمزيد من المفردات والمذكرات:\n") + app_identity::storePageUrl().toString() +
         QLatin1Char('\n');
  return out.trimmed();
}

QString DictionaryEntryCard::askTeacherPrompt(const QString &word) {
  return QStringLiteral(u"اشرح لي كلمة \"") + word +
         QStringLiteral(u"\" بالتفصيل مع أمثلة ومشتقاتها وكيف تأتي في الامتحان");
}

#include "moc_dictionary_entry_card.cpp"
