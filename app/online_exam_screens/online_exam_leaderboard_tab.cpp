#include "online_exam_screens/online_exam_leaderboard_tab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "online_exam_screens/online_exam_screen_parts.h"
#include "online_exams/student_performance_tier.h"
#include "platform/core/arabic_count.h"
#include "platform/core/number_forms.h"
#include "platform/ui/gradient_card.h"
#include "platform/ui/app_theme.h"
#include "platform/core/bidi_text.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/elided_label.h"
#include "platform/ui/icon_badge.h"
#include "platform/ui/empty_state.h"
#include "platform/ui/readable_accent.h"
#include "platform/ui/status_chip.h"
#include "platform/ui/text_role.h"
#include "platform/ui/style_role.h"

namespace online_exam_leaderboard_tab {

namespace {
using online_exam_parts::label;

constexpr int kNameWidth = 300;

QString wholePercentText(double percent) { return QString::number(std::lround(percent)) + QStringLiteral("%"); }

QWidget *emptyState() {
  auto *box = new EmptyState(QStringLiteral("emoji_events_outlined"), QStringLiteral(u"لم يسلم أي طالب بعد!"),
                             QStringLiteral(u"بمجرد أداء الطلاب للاختبار سيظهر ترتيبهم الفوري هنا."), nullptr);
  box->setObjectName(QStringLiteral("leaderboardEmpty"));
  return box;
}

// One place of the podium; an empty place keeps its width.
QWidget *podiumTile(const OnlineExamSubmission *entry, const QString &medal, const QColor &color, bool isTop,
                    QWidget *parent) {
  auto *tile = new CardFrame(parent, 12);
  tile->setObjectName(entry ? QStringLiteral("podiumPlace") : QStringLiteral("podiumEmpty"));
  tile->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  if (!entry) {
    tile->setFill({});
    tile->setBorder({});
    return tile;
  }
  // A faint white place on the brand's card, framed in its medal's colour.
  tile->setFill([isTop](const ThemeColors &c) { return withAlpha(c.onBrand, isTop ? 0.16 : 0.10); });
  tile->setBorder(CardFrame::fixed(color), isTop ? 2 : 1);
  tile->setTextColor([](const ThemeColors &c) { return c.onBrand; });
  auto *column = new QVBoxLayout(tile);
  column->setContentsMargins(6, isTop ? 14 : 8, 6, isTop ? 14 : 8);
  const auto centred = [&](QLabel *l) {
    l->setAlignment(Qt::AlignCenter);
    column->addWidget(l);
  };
  centred(glyphLabel(medal, isTop ? 24 : 20, tile));
  auto *name = new ElidedLabel(entry->studentName, tile);
  name->setObjectName(QStringLiteral("podiumName"));
  setTextRole(name, TextRole::label);
  centred(name);
  QLabel *percent = label(wholePercentText(entry->percent), tile, TextRole::label, false);
  setAccentText(percent, color);
  centred(percent);
  QLabel *duration = label(entry->formattedDuration(), tile, TextRole::caption, false);
  setLabelColor(duration, [](const ThemeColors &c) { return c.onBrandVariant; });
  centred(duration);
  return tile;
}

QWidget *podium(const QList<OnlineExamSubmission> &ranked, QWidget *parent) {
  const ThemeColors &theme = AppTheme::current();
  auto *card = new GradientCard(
      {[](const ThemeColors &c) { return c.brand; }, [](const ThemeColors &c) { return c.brand.darker(140); }},
      GradientCard::From::topLeft, parent);
  card->setObjectName(QStringLiteral("podiumCard"));
  auto *column = new QVBoxLayout(card);
  column->addWidget(label(QStringLiteral(u"🏆 منصة أبطال الاختبار"), card, TextRole::subtitle));
  auto *row = new QHBoxLayout;
  const auto at = [&](int i) { return i < ranked.size() ? &ranked[i] : nullptr; };
  // From the row's start (the right in this layout): second, first, third.
  row->addWidget(podiumTile(at(1), QStringLiteral(u"🥈"), theme.onBrandVariant, false, card), 1, Qt::AlignBottom);
  row->addWidget(podiumTile(at(0), QStringLiteral(u"🥇"), QColor(ThemeAccents::amber), true, card), 1, Qt::AlignBottom);
  row->addWidget(podiumTile(at(2), QStringLiteral(u"🥉"), QColor(ThemeAccents::darkAmber), false, card), 1,
                 Qt::AlignBottom);
  column->addLayout(row);
  return card;
}

QWidget *entryCard(const OnlineExamSubmission &entry, int rank, bool mine, bool isOwner,
                   const std::function<void(const QString &)> &onDelete, QWidget *parent) {
  const ThemeColors &theme = AppTheme::current();
  auto *card = new CardFrame(parent, 12);
  card->setObjectName(mine ? QStringLiteral("myLeaderboardRow") : QStringLiteral("leaderboardRow"));
  // One's own row is tinted and framed in the success colour.
  if (mine) {
    card->setFill([](const ThemeColors &c) { return withAlpha(c.success, 0.10); });
    card->setBorder([](const ThemeColors &c) { return c.success; });
  } else {
    card->setFill({});
    card->setBorder([](const ThemeColors &c) { return c.cardBorder; });
  }
  auto *row = new QHBoxLayout(card);
  const bool podiumRank = rank <= 3;
  const QColor rankColor = podiumRank ? QColor(ThemeAccents::darkAmber) : theme.brand;
  auto *circle = new IconBadge(30, card);
  circle->setAccent(podiumRank ? QColor(ThemeAccents::amber) : theme.brand, IconBadge::Fill::tinted, 0.16);
  circle->setMarkColor([rankColor](const ThemeColors &c) { return readableAccent(c, rankColor); });
  circle->setMark(QString::number(rank), 0, true);
  circle->setObjectName(QStringLiteral("rankCircle"));
  circle->setAlignment(Qt::AlignCenter);
  row->addWidget(circle);

  auto *middle = new QVBoxLayout;
  auto *titleRow = new QHBoxLayout;
  const QString shown = entry.studentName + (mine ? QStringLiteral(u" (أنت)") : QString());
  auto *name = new QLabel(card);
  name->setObjectName(QStringLiteral("entryName"));
  setTextRole(name, TextRole::label);
  name->ensurePolished();
  // A long name is cut, never the row widened; the whole name stays in the tooltip.
  name->setText(QFontMetrics(name->font()).elidedText(shown, Qt::ElideRight, kNameWidth));
  name->setToolTip(shown);
  name->setAlignment(Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignVCenter);
  titleRow->addWidget(name);
  const StudentPerformanceTier &tier = StudentPerformanceTier::forPercent(entry.percent);
  auto *chip = new StatusChip(tier.label, tier.color, card, 11);
  chip->setObjectName(QStringLiteral("tierChip"));
  titleRow->addWidget(chip);
  titleRow->addStretch(1);
  middle->addLayout(titleRow);
  const QString group = entry.studentGroup.isEmpty() ? QString() : entry.studentGroup + QStringLiteral(" • ");
  QLabel *subtitle = online_exam_parts::caption(
      bidi::rightToLeftMark(group + QStringLiteral(u"الزمن: ") + entry.formattedDuration()), card);
  subtitle->setAlignment(Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignVCenter);
  subtitle->setObjectName(QStringLiteral("entrySubtitle"));
  middle->addWidget(subtitle);
  row->addLayout(middle, 1);

  auto *figures = new QVBoxLayout;
  QLabel *score = label(number_forms::fraction(entry.score, entry.totalMarks), card, TextRole::label, false);
  setLabelColor(score, [](const ThemeColors &c) { return c.success; });
  score->setObjectName(QStringLiteral("entryScore"));
  figures->addWidget(score);
  QLabel *percent = online_exam_parts::caption(wholePercentText(entry.percent), card);
  percent->setObjectName(QStringLiteral("entryPercent"));
  figures->addWidget(percent);
  row->addLayout(figures);
  if (isOwner) {
    auto *remove = new QToolButton(card);
    remove->setObjectName(QStringLiteral("deleteAttempt"));
    remove->setText(QStringLiteral(u"🗑"));
    remove->setToolTip(QStringLiteral(u"حذف المحاولة"));
    remove->setAccessibleName(QStringLiteral(u"حذف المحاولة"));
    remove->setAutoRaise(true);
    setStyleRole(remove, StyleRole::dangerText);
    const QString id = entry.id;
    QObject::connect(remove, &QToolButton::clicked, card, [onDelete, id] { onDelete(id); });
    row->addWidget(remove);
  }
  return card;
}
}  // namespace

QWidget *sealedNotice(bool submitted) {
  auto *box = new EmptyState(
      QStringLiteral("lock"),
      submitted ? QStringLiteral(u"تظهر لوحة المتصدرين عندما يُغلق المعلم الاختبار")
                : QStringLiteral(u"تظهر لوحة المتصدرين بعد تسليم إجاباتك"),
      QStringLiteral(u"يرى الترتيب والتصحيح معلمُ الاختبار، ومن سلّم إجاباته: فور التسليم في اختبار التدريب "
                     u"(إعادة المحاولة وعرض الإجابات مفعّلان)، وبعد إغلاق الاختبار في غيره."),
      nullptr);
  box->setObjectName(QStringLiteral("leaderboardSealed"));
  return box;
}

QWidget *build(const QList<OnlineExamSubmission> &ranked, const QString &mySubmissionId, bool isOwner,
               const std::function<void(const QString &)> &onDelete) {
  if (ranked.isEmpty()) return emptyState();
  QVBoxLayout *column = nullptr;
  QScrollArea *scroll = online_exam_parts::scrollColumn(nullptr, &column);
  QWidget *host = scroll->widget();
  column->addWidget(podium(ranked, host));
  auto *header = new QHBoxLayout;
  QLabel *count = label(
      QStringLiteral(u"الترتيب العام (") + arabicCount(ranked.size(), arabic_nouns::student) + QStringLiteral(u")"),
      host, TextRole::label, false);
  count->setObjectName(QStringLiteral("leaderboardCount"));
  header->addWidget(count, 1);
  header->addWidget(online_exam_parts::caption(QStringLiteral(u"حسب الدرجة ثم الأسرع زمناً"), host));
  column->addLayout(header);
  for (qsizetype i = 0; i < ranked.size(); ++i) {
    const bool mine = !mySubmissionId.isEmpty() && ranked[i].id == mySubmissionId;
    column->addWidget(entryCard(ranked[i], static_cast<int>(i + 1), mine, isOwner, onDelete, host));
  }
  return scroll;
}

}  // namespace online_exam_leaderboard_tab
