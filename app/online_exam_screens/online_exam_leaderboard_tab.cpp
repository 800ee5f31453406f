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
#include "platform/ui/gradient_card.h"
#include "platform/ui/app_theme.h"
#include "platform/core/bidi_text.h"
#include "platform/ui/elided_label.h"
#include "platform/ui/text_role.h"

namespace online_exam_leaderboard_tab {

namespace {
using online_exam_parts::label;

constexpr int kNameWidth = 300;

QString wholePercentText(double percent) { return QString::number(std::lround(percent)) + QStringLiteral("%"); }

QWidget *emptyState() {
  auto *box = new QWidget;
  box->setObjectName(QStringLiteral("leaderboardEmpty"));
  auto *column = new QVBoxLayout(box);
  column->addStretch();
  for (const auto &[text, style] : {std::pair{QStringLiteral(u"🏆"), QStringLiteral("font-size:56px")},
                                    std::pair{QStringLiteral(u"لم يسلم أي طالب بعد!"), QStringLiteral("font-size:17px;font-weight:800")}}) {
    QLabel *l = label(text, box, style);
    l->setAlignment(Qt::AlignCenter);
    column->addWidget(l);
  }
  QLabel *hint = online_exam_parts::caption(QStringLiteral(u"بمجرد أداء الطلاب للاختبار سيظهر ترتيبهم الفوري هنا."), box);
  hint->setAlignment(Qt::AlignCenter);
  column->addWidget(hint);
  column->addStretch();
  return box;
}

// One place of the podium; an empty place keeps its width.
QWidget *podiumTile(const OnlineExamSubmission *entry, const QString &medal, const QColor &color, bool isTop, QWidget *parent) {
  auto *tile = new QWidget(parent);
  tile->setObjectName(entry ? QStringLiteral("podiumPlace") : QStringLiteral("podiumEmpty"));
  tile->setAttribute(Qt::WA_StyledBackground);
  tile->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  if (!entry) return tile;
  tile->setStyleSheet(QStringLiteral("#podiumPlace{border:%1px solid %2;border-radius:12px;background:rgba(255,255,255,%3)}"
                                     "#podiumPlace QLabel{color:white}")
                          .arg(isTop ? QStringLiteral("2") : QStringLiteral("1"), styleSheetColor(color), isTop ? QStringLiteral("41") : QStringLiteral("26")));
  auto *column = new QVBoxLayout(tile);
  column->setContentsMargins(6, isTop ? 14 : 8, 6, isTop ? 14 : 8);
  const auto centred = [&](QLabel *l) {
    l->setAlignment(Qt::AlignCenter);
    column->addWidget(l);
  };
  centred(label(medal, tile, QStringLiteral("font-size:%1px").arg(isTop ? 24 : 20), false));
  auto *name = new ElidedLabel(entry->studentName, tile);
  name->setObjectName(QStringLiteral("podiumName"));
  setTextRole(name, TextRole::label);
  centred(name);
  centred(label(wholePercentText(entry->percent), tile, QStringLiteral("font-weight:900;color:%1").arg(styleSheetColor(color)), false));
  centred(label(entry->formattedDuration(), tile, QStringLiteral("font-size:11px;color:rgba(255,255,255,200)"), false));
  return tile;
}

QWidget *podium(const QList<OnlineExamSubmission> &ranked, QWidget *parent) {
  const ThemeColors &theme = AppTheme::current();
  auto *card = new GradientCard({[](const ThemeColors &c) { return c.brand; }, [](const ThemeColors &c) { return c.brand.darker(140); }},
                                 GradientCard::From::topLeft, parent);
  card->setObjectName(QStringLiteral("podiumCard"));
  auto *column = new QVBoxLayout(card);
  column->addWidget(label(QStringLiteral(u"🏆 منصة أبطال الاختبار"), card, TextRole::subtitle));
  auto *row = new QHBoxLayout;
  const auto at = [&](int i) { return i < ranked.size() ? &ranked[i] : nullptr; };
  // From the row's start (the right in this layout): second, first, third.
  row->addWidget(podiumTile(at(1), QStringLiteral(u"🥈"), theme.onBrandVariant, false, card), 1, Qt::AlignBottom);
  row->addWidget(podiumTile(at(0), QStringLiteral(u"🥇"), QColor(ThemeAccents::amber), true, card), 1, Qt::AlignBottom);
  row->addWidget(podiumTile(at(2), QStringLiteral(u"🥉"), QColor(ThemeAccents::darkAmber), false, card), 1, Qt::AlignBottom);
  column->addLayout(row);
  return card;
}

QWidget *entryCard(const OnlineExamSubmission &entry, int rank, bool mine, bool isOwner,
                   const std::function<void(const QString &)> &onDelete, QWidget *parent) {
  const ThemeColors &theme = AppTheme::current();
  auto *card = new QWidget(parent);
  card->setObjectName(mine ? QStringLiteral("myLeaderboardRow") : QStringLiteral("leaderboardRow"));
  card->setAttribute(Qt::WA_StyledBackground);
  const QColor border = mine ? theme.success : theme.cardBorder;
  card->setStyleSheet(QStringLiteral("#%1{border:1px solid %2;border-radius:12px;background:%3}")
                          .arg(card->objectName(), styleSheetColor(border), mine ? styleSheetColor(withAlpha(theme.success, 0.10)) : QStringLiteral("transparent")));
  auto *row = new QHBoxLayout(card);
  const bool podiumRank = rank <= 3;
  const QColor rankColor = podiumRank ? QColor(ThemeAccents::darkAmber) : theme.brand;
  QLabel *circle = label(QString::number(rank), card,
                         QStringLiteral("min-width:30px;max-width:30px;min-height:30px;max-height:30px;border-radius:15px;"
                                        "background:%1;color:%2;font-weight:900")
                             .arg(styleSheetColor(withAlpha(podiumRank ? QColor(ThemeAccents::amber) : theme.brand, 0.16)), styleSheetColor(rankColor)),
                         false);
  circle->setObjectName(QStringLiteral("rankCircle"));
  circle->setAlignment(Qt::AlignCenter);
  row->addWidget(circle);

  auto *middle = new QVBoxLayout;
  auto *titleRow = new QHBoxLayout;
  const QString shown = entry.studentName + (mine ? QStringLiteral(u" (أنت)") : QString());
  auto *name = new QLabel(card);
  name->setObjectName(QStringLiteral("entryName"));
  name->ensurePolished();
  QFont bold = name->font();
  bold.setBold(true);
  name->setFont(bold);
  // A long name is cut, never the row widened; the whole name stays in the tooltip.
  name->setText(QFontMetrics(bold).elidedText(shown, Qt::ElideRight, kNameWidth));
  name->setToolTip(shown);
  name->setAlignment(Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignVCenter);
  titleRow->addWidget(name);
  const StudentPerformanceTier &tier = StudentPerformanceTier::forPercent(entry.percent);
  QLabel *chip = label(tier.label, card,
                       QStringLiteral("color:%1;background:%2;border-radius:8px;padding:1px 7px;font-size:11px;font-weight:700")
                           .arg(styleSheetColor(tier.color), styleSheetColor(withAlpha(tier.color, 0.12))),
                       false);
  chip->setObjectName(QStringLiteral("tierChip"));
  titleRow->addWidget(chip);
  titleRow->addStretch(1);
  middle->addLayout(titleRow);
  const QString group = entry.studentGroup.isEmpty() ? QString() : entry.studentGroup + QStringLiteral(" • ");
  QLabel *subtitle = online_exam_parts::caption(bidi::rightToLeftMark(group + QStringLiteral(u"الزمن: ") + entry.formattedDuration()), card);
  subtitle->setAlignment(Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignVCenter);
  subtitle->setObjectName(QStringLiteral("entrySubtitle"));
  middle->addWidget(subtitle);
  row->addLayout(middle, 1);

  auto *figures = new QVBoxLayout;
  QLabel *score = label(QStringLiteral("%1/%2").arg(entry.score).arg(entry.totalMarks), card,
                        QStringLiteral("font-weight:900;color:%1").arg(styleSheetColor(theme.success)), false);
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
    remove->setProperty("role", QStringLiteral("dangerText"));
    const QString id = entry.id;
    QObject::connect(remove, &QToolButton::clicked, card, [onDelete, id] { onDelete(id); });
    row->addWidget(remove);
  }
  return card;
}
}  // namespace

QWidget *sealedNotice() {
  auto *box = new QWidget;
  box->setObjectName(QStringLiteral("leaderboardSealed"));
  auto *column = new QVBoxLayout(box);
  column->addStretch();
  for (const auto &[text, style] : {std::pair{QStringLiteral(u"🔒"), QStringLiteral("font-size:48px")},
                                    std::pair{QStringLiteral(u"تظهر لوحة المتصدرين بعد تسليم إجاباتك"), QStringLiteral("font-size:17px;font-weight:800")}}) {
    QLabel *l = label(text, box, style);
    l->setAlignment(Qt::AlignCenter);
    column->addWidget(l);
  }
  QLabel *hint = online_exam_parts::caption(QStringLiteral(u"يرى الترتيب والتصحيح من سلّم إجاباته وهو مسجّل الدخول، ومعلم الاختبار."), box);
  hint->setAlignment(Qt::AlignCenter);
  column->addWidget(hint);
  column->addStretch();
  return box;
}

QWidget *build(const QList<OnlineExamSubmission> &ranked, const QString &mySubmissionId, bool isOwner,
               std::function<void(const QString &)> onDelete) {
  if (ranked.isEmpty()) return emptyState();
  QVBoxLayout *column = nullptr;
  QScrollArea *scroll = online_exam_parts::scrollColumn(nullptr, &column);
  QWidget *host = scroll->widget();
  column->addWidget(podium(ranked, host));
  auto *header = new QHBoxLayout;
  QLabel *count = label(QStringLiteral(u"الترتيب العام (") + arabicCount(ranked.size(), arabic_nouns::student) + QStringLiteral(u")"), host, TextRole::label, false);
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
