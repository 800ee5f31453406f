#include "dictionary_screens/talking_dictionary_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/core/arabic_count.h"
#include "platform/core/brand_colors.h"
#include "platform/core/theme_accents.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/choice_chips.h"
#include "platform/ui/elided_label.h"
#include "platform/ui/icons.h"
#include "platform/ui/status_chip.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/tappable_card.h"
#include "platform/ui/text_role.h"

namespace {
struct Stage {
  QColor color;
  QString icon;
};

Stage stageOf(const QString &hubId) {
  if (hubId.startsWith(QLatin1String("sec"))) return {QColor(BrandColors::red), QStringLiteral("school")};
  if (hubId.startsWith(QLatin1String("prep"))) return {QColor(ThemeAccents::skyBlue), QStringLiteral("menu_book")};
  return {QColor(ThemeAccents::mint), QStringLiteral("child_care")};
}

QLabel *iconMark(const QString &name, const QColor &color, QWidget *parent) {
  auto *mark = new QLabel(parent);
  mark->setPixmap(Icons::pixmap(name, color, 20));
  mark->setAttribute(Qt::WA_TransparentForMouseEvents);
  return mark;
}
}  // namespace

void talking_dictionary::colourGradeChips(ChoiceChips *chips, const QStringList &hubIds, const QString &selectedHubId) {
  for (int i = 0; i < chips->count() && i < hubIds.size(); ++i) {
    const Stage stage = stageOf(hubIds[i]);
    const bool chosen = hubIds[i] == selectedHubId;
    QPushButton *chip = chips->chip(i);
    applyAccentLook(chip, stage.color, chosen ? AccentLook::filled : AccentLook::outlined,
                    chosen ? QStringLiteral("check") : stage.icon, 16);
    QFont font = chip->font();
    font.setWeight(chosen ? QFont::Black : QFont::DemiBold);
    chip->setFont(font);
  }
}

QWidget *talking_dictionary::coreWordsBanner(const QString &gradeTitle, std::function<void()> open, QWidget *parent) {
  auto *banner = new TappableCard(std::move(open), parent, 16);
  banner->setObjectName(QStringLiteral("coreVocabBanner"));
  banner->setBorder(CardFrame::lifted(QColor(ThemeAccents::gold)), 1.5);
  auto *row = new QHBoxLayout(banner);
  row->addWidget(iconMark(QStringLiteral("auto_awesome"), QColor(ThemeAccents::darkAmber), banner));
  auto *texts = new QVBoxLayout;
  auto *head = new QHBoxLayout;
  head->addWidget(textLabel(QStringLiteral(u"استخراج أهم كلمات الدروس"), TextRole::label, banner));
  head->addWidget(StatusChip::container(QStringLiteral(u"امتحانات"), &StatusColors::error, banner));
  head->addStretch(1);
  texts->addLayout(head);
  auto *under = new ElidedLabel(QString(), banner);
  under->setObjectName(QStringLiteral("coreVocabBannerLine"));
  under->setFullText(QStringLiteral(u"ملخص الكلمات الأساسية لدروس ") + gradeTitle +
                     QStringLiteral(u" مع النطق الاستوديو"));
  texts->addWidget(under);
  row->addLayout(texts, 1);
  row->addWidget(iconMark(QStringLiteral("chevron_left"), QColor(ThemeAccents::stone), banner));
  return banner;
}

QWidget *talking_dictionary::unitCard(const BankUnit &u, std::function<void()> open, QWidget *parent) {
  const QString n = QString::number(u.unitNumber);
  auto *card = new TappableCard(open, parent, 16);
  card->setObjectName(QStringLiteral("unitCard"));
  auto *col = new QVBoxLayout(card);
  col->setContentsMargins(14, 12, 14, 12);
  auto *badges = new QHBoxLayout;
  badges->addWidget(StatusChip::container(QStringLiteral(u"الوحدة ") + n + QStringLiteral(" • Unit ") + n,
                                          &StatusColors::info, card));
  badges->addStretch(1);
  auto *count =
      StatusChip::container(arabicCount(int(u.vocabulary.size()), arabic_nouns::word), &StatusColors::success, card);
  count->setObjectName(QStringLiteral("unitWordCount"));
  count->setIcon(QStringLiteral("volume_up"));
  badges->addWidget(count);
  col->addLayout(badges);
  // A title that already names its unit is kept; a bare topic gets the unit's number before it.
  const QString english = u.title.toLower().startsWith(QLatin1String("unit "))
                              ? u.title
                              : QStringLiteral("Unit ") + n + QStringLiteral(": ") + u.title;
  auto *title = textLabel(english, TextRole::subtitle, card, true);
  title->setObjectName(QStringLiteral("unitEnglishTitle"));
  title->setLayoutDirection(Qt::LeftToRight);
  title->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
  col->addWidget(title);
  if (!u.titleAr.isEmpty()) col->addWidget(textLabel(u.titleAr, TextRole::body, card, true));
  auto *noteRow = new QHBoxLayout;
  noteRow->addWidget(iconMark(QStringLiteral("lightbulb"), QColor(ThemeAccents::amber), card));
  auto *note = new ElidedLabel(QString(), card);
  note->setObjectName(QStringLiteral("unitGrammarNote"));
  note->setFullText(u.grammarFocus.isEmpty() ? QStringLiteral(u"المفردات اللغوية والتراكيب المقررة")
                                             : u.grammarFocus.first());
  noteRow->addWidget(note, 1);
  col->addLayout(noteRow);
  auto *footer = new QHBoxLayout;
  footer->addWidget(captionLabel(QStringLiteral(u"3 دروس مقسمة • كروت ناطقة • مشغل تلقائي"), card));
  footer->addStretch(1);
  auto *browse = new QPushButton(QStringLiteral(u"تصفح الكلمات"), card);
  browse->setObjectName(QStringLiteral("unitBrowse"));
  applyAccentLook(browse, QColor(ThemeAccents::skyBlue), AccentLook::text, QStringLiteral("arrow_left"));
  QObject::connect(browse, &QPushButton::clicked, card, [open] { open(); });
  footer->addWidget(browse);
  col->addLayout(footer);
  return card;
}
