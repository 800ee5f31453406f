#include "services_ui/pronunciation_settings_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/core/detached_task.h"
#include "platform/core/log.h"
#include "services_ui/services_ui_log.h"
#include "platform/ui/flat_button.h"
#include "platform/ui/tile_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/choice_chips.h"
#include "platform/ui/text_role.h"
#include "services/cloud_tts_service.h"
#include "services/tts_service.h"
#include "platform/ui/style_role.h"

namespace {
struct AccentChoice {
  const char *badge;
  const char16_t *title;
  const char16_t *subtitle;
  const char *code;
};
const AccentChoice kAccents[] = {
    {"US", u"اللكنة الأمريكية (American English)", u"واضحة وسهلة الفهم لجميع المراحل التعليمية", "en-US"},
    {"UK", u"اللكنة البريطانية (British English)", u"مناسبة لمناهج Connect و New Hello في مصر", "en-GB"},
};
const double kRates[] = {0.36, 0.46, 0.55};
}  // namespace

PronunciationSettingsSheet::~PronunciationSettingsSheet() {
  if (testing_) runDetached(TtsService::stop());
}

double PronunciationSettingsSheet::segmentFor(double rate) {
  if (rate <= 0.4) return 0.36;
  if (rate >= 0.51) return 0.55;
  return 0.46;
}

PronunciationSettingsSheet::PronunciationSettingsSheet(SpeakFn speak, QWidget *parent)
    : QWidget(parent),
      speak_(std::move(speak)),
      selectedAccent_(CloudTtsService::accentNotifier().value()),
      speechRate_(CloudTtsService::speechRateNotifier().value()) {
  setObjectName(QStringLiteral("pronunciationSheet"));
  setLayoutDirection(Qt::RightToLeft);
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(22, 14, 22, 18);
  column->setSpacing(10);
  auto *header = new QHBoxLayout;
  QLabel *icon = glyphLabel(QStringLiteral(u"🔊"), 22, this);
  header->addWidget(icon);
  auto *titles = new QVBoxLayout;
  auto *title = new QLabel(QStringLiteral(u"إعدادات النطق واللكنة"), this);
  setTextRole(title, TextRole::title);
  auto *subtitle = new QLabel(QStringLiteral(u"اختر اللكنة وسرعة النطق المناسبة لك في القاموس"), this);
  setStyleRole(subtitle, StyleRole::secondaryText);
  titles->addWidget(title);
  titles->addWidget(subtitle);
  header->addLayout(titles, 1);
  auto *close = new QPushButton(QStringLiteral(u"✕"), this);
  close->setObjectName(QStringLiteral("pronunciationClose"));
  setStyleRole(close, StyleRole::text);
  connect(close, &QPushButton::clicked, this, [this] { BottomSheet::dismiss(this); });
  header->addWidget(close);
  column->addLayout(header);

  column->addWidget(new QLabel(QStringLiteral(u"اللكنة المفضلة للنطق:"), this));
  for (const AccentChoice &accent : kAccents) {
    auto *card = new QPushButton(this);
    card->setObjectName(QStringLiteral("accent_") + QString::fromLatin1(accent.code));
    card->setCheckable(true);
    card->setMinimumHeight(64);
    card->setProperty("badge", QString::fromLatin1(accent.badge));
    card->setProperty("titleText", QString::fromUtf16(accent.title));
    card->setProperty("subtitleText", QString::fromUtf16(accent.subtitle));
    const QString code = QString::fromLatin1(accent.code);
    connect(card, &QPushButton::clicked, this, [this, code] { chooseAccent(code); });
    accentCards_ << card;
    column->addWidget(card);
  }

  column->addWidget(new QLabel(QStringLiteral(u"سرعة النطق العادي:"), this));
  rates_ = new ChoiceChips({QStringLiteral(u"بطيء وواضح"), QStringLiteral(u"متوسط"), QStringLiteral(u"سريع")},
                           ChoiceChips::Mode::single, this);
  rates_->setObjectName(QStringLiteral("speechRateChoice"));
  rates_->fillWidthEqually();
  const double segment = segmentFor(speechRate_);
  rates_->setSelected({segment == 0.36 ? 0 : segment == 0.55 ? 2 : 1});
  connect(rates_, &ChoiceChips::selectionChanged, this, [this](const QList<int> &picked) {
    if (picked.isEmpty()) {
      rates_->setSelected({segmentFor(speechRate_) == 0.36 ? 0 : segmentFor(speechRate_) == 0.55 ? 2 : 1});
      return;
    }
    chooseRate(kRates[picked.first()]);
  });
  column->addWidget(rates_);

  test_ = new QPushButton(QStringLiteral(u"🔈 تجربة النطق بالإعدادات الحالية"), this);
  test_->setObjectName(QStringLiteral("pronunciationTest"));
  connect(test_, &QPushButton::clicked, this, [this] { runDetached(runTest()); });
  column->addWidget(test_);
  auto *done = new QPushButton(QStringLiteral(u"حفظ وإغلاق"), this);
  done->setObjectName(QStringLiteral("pronunciationDone"));
  connect(done, &QPushButton::clicked, this, [this] { BottomSheet::dismiss(this); });
  column->addWidget(done);
  AppTheme::follow(this, [this] { refreshAccents(); });
  refreshAccents();
}

void PronunciationSettingsSheet::refreshAccents() {
  for (QPushButton *card : accentCards_) {
    const bool chosen = card->objectName() == QStringLiteral("accent_") + selectedAccent_;
    card->setChecked(chosen);
    card->setText((chosen ? QStringLiteral(u"◉  ") : QStringLiteral(u"○  ")) + card->property("badge").toString() +
                  QStringLiteral("  ") + card->property("titleText").toString() + QLatin1Char('\n') +
                  card->property("subtitleText").toString());
    applyTileLook(card, chosen, {}, 14);
    setTextOnReadingSide(card);
  }
}

void PronunciationSettingsSheet::chooseAccent(const QString &code) {
  selectedAccent_ = code;
  refreshAccents();
  runDetached(CloudTtsService::setAccent(code));
}

void PronunciationSettingsSheet::chooseRate(double rate) {
  speechRate_ = rate;
  runDetached(CloudTtsService::setSpeechRate(rate));
}

QCoro::Task<> PronunciationSettingsSheet::runTest() {
  if (testing_ || !speak_) co_return;
  QPointer<PronunciationSettingsSheet> self(this);
  testing_ = true;
  test_->setEnabled(false);
  test_->setText(QStringLiteral(u"⏳ تجربة النطق بالإعدادات الحالية"));
  try {
    co_await speak_(testText);
  } catch (...) {
    // A trial that cannot speak is heard as silence; the button comes back below for another try.
    qCWarning(lcServicesUi).noquote() << QStringLiteral("PronunciationSettingsSheet test error: ") +
                                             logging::describe(std::current_exception());
  }
  if (!self) co_return;
  testing_ = false;
  test_->setEnabled(true);
  test_->setText(QStringLiteral(u"🔈 تجربة النطق بالإعدادات الحالية"));
}

QCoro::Task<> PronunciationSettingsSheet::open(QWidget *context, SpeakFn speak) {
  QPointer<QWidget> screen(context);
  co_await CloudTtsService::init();
  if (!screen) co_return;
  co_await BottomSheet::show<bool>(screen, new PronunciationSettingsSheet(std::move(speak)));
}

#include "moc_pronunciation_settings_sheet.cpp"
