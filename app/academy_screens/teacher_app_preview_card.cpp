#include "academy_screens/teacher_app_preview_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "academy/teacher_app_config.h"
#include "academy_screens/academy_widgets.h"
#include "platform/core/theme_accents.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/elided_label.h"
#include "platform/ui/gradient_card.h"
#include "platform/ui/icon_badge.h"
#include "platform/ui/note_label.h"
#include "platform/ui/flat_button.h"
#include "platform/ui/icons.h"
#include "platform/ui/text_role.h"
#include "teacher_accounts_ui/teacher_avatar_widget.h"

QStringList TeacherAppPreviewCard::navigationLabels(const TeacherAppDraft &d) {
  QStringList labels{QStringLiteral(u"الرئيسية")};
  namespace setting = teacher_app_settings;
  const auto any = [&d](std::initializer_list<const TeacherAppFlag *> flags) {
    for (const TeacherAppFlag *flag : flags) {
      if (d.flag(*flag)) return true;
    }
    return false;
  };
  if (any({&setting::enableGames, &setting::enableDictionary, &setting::enableDictation, &setting::enableQuestionBank,
           &setting::enableAiTutor}))
    labels << QStringLiteral(u"الألعاب والمذاكرة");
  if (any({&setting::showExams, &setting::showNotes})) labels << QStringLiteral(u"الاختبارات والمذكرات");
  if (any({&setting::showSchedules, &setting::showBooking, &setting::showContact}))
    labels << QStringLiteral(u"الحجز والتواصل");
  return labels;
}

TeacherAppPreviewCard::TeacherAppPreviewCard(const TeacherAppDraft &draft, const std::optional<TeacherProfile> &profile,
                                             const QString &link, const std::function<void()> &copyLink,
                                             QWidget *parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("builderPreviewCard"));
  const QColor theme = draft.themeColor();
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto *card = new CardFrame(this, 18);
  card->setBorder(CardFrame::fixed(theme));
  outer->addWidget(card);
  auto *column = new QVBoxLayout(card);
  column->setContentsMargins(0, 0, 0, 8);

  GradientCard *header = academy_ui::colorHeader(theme, card, 16);
  header->setObjectName(QStringLiteral("previewHeader"));
  auto *head = new QVBoxLayout(header);
  auto *chips = new QHBoxLayout;
  const bool on = draft.flag(teacher_app_settings::enabled);
  // A green dot while the app is on, a red one while it is paused.
  auto *dot = new IconBadge(8, header);
  dot->setAccent(QColor(on ? ThemeAccents::mint : ThemeAccents::alertRed), IconBadge::Fill::filled);
  chips->addWidget(dot);
  auto *status =
      new QLabel(on ? QStringLiteral(u"معاينة حية • التطبيق مفعّل") : QStringLiteral(u"التطبيق متوقف مؤقتاً"), header);
  status->setObjectName(QStringLiteral("previewStatus"));
  chips->addWidget(status);
  chips->addStretch(1);
  if (!draft.text(teacher_app_settings::accessPasscode).trimmed().isEmpty()) {
    auto *lock = new QLabel(QStringLiteral(u"🔒 محمي برمز"), header);
    lock->setObjectName(QStringLiteral("previewLock"));
    chips->addWidget(lock);
  }
  head->addLayout(chips);
  auto *who = new QHBoxLayout;
  who->addWidget(new TeacherAvatarWidget(profile ? profile->photoUrl : QString(), 26, true, header));
  auto *titles = new QVBoxLayout;
  who->addLayout(titles, 1);
  head->addLayout(who);
  QString name = draft.text(teacher_app_settings::appName).trimmed();
  if (name.isEmpty() && profile) name = profile->displayName;
  if (profile && profile->isVerified) name += QStringLiteral(" ✔");
  QLabel *title = textLabel(name, TextRole::title, header, true);
  title->setObjectName(QStringLiteral("previewName"));
  title->setAlignment(Qt::AlignAbsolute | Qt::AlignRight);
  titles->addWidget(title);
  if (const QString tagline = draft.text(teacher_app_settings::tagline).trimmed(); !tagline.isEmpty())
    titles->addWidget(textLabel(tagline, TextRole::body, header, true));
  if (const QString note = draft.text(teacher_app_settings::announcement).trimmed(); !note.isEmpty()) {
    auto *band = new NoteLabel(QStringLiteral("📣 ") + note, header);
    band->setObjectName(QStringLiteral("previewAnnouncement"));
    band->setOnFill();
    head->addWidget(band);
  }
  column->addWidget(header);

  auto *nav = new QHBoxLayout;
  const QStringList labels = navigationLabels(draft);
  for (int i = 0; i < labels.size(); ++i) {
    QLabel *item = textLabel(labels[i], i == 0 ? TextRole::label : TextRole::caption, card);
    item->setAlignment(Qt::AlignCenter);
    item->setObjectName(QStringLiteral("previewNavItem"));
    if (i == 0)
      setLabelColor(item, [theme](const ThemeColors &c) { return c.dark ? c.onSurface : theme; });
    else
      setLabelColor(item, [](const ThemeColors &c) { return c.caption; });
    nav->addWidget(item, 1);
  }
  column->addLayout(nav);

  QPushButton *linkRow = flatButton(link, card, QStringLiteral("share"));
  linkRow->setObjectName(QStringLiteral("previewLinkRow"));
  linkRow->setLayoutDirection(Qt::LeftToRight);
  linkRow->setToolTip(link);
  setTextOnReadingSide(linkRow, ButtonPadding::roomy);
  connect(linkRow, &QPushButton::clicked, this, [copyLink] {
    if (copyLink) copyLink();
  });
  column->addWidget(linkRow);
}
