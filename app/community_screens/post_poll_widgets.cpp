#include "community_screens/post_poll_widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>
#include <cmath>

#include "community/community_access_rules.h"
#include "community/feed_local_state.h"
#include "community_screens/community_widgets.h"
#include "platform/core/bidi_text.h"
#include "platform/core/text_limits.h"
#include "platform/cloud/cloud_error_text.h"
#include "platform/core/detached_task.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/flat_button.h"
#include "platform/ui/icon_badge.h"
#include "platform/ui/tile_look.h"
#include "platform/ui/snack_bar.h"
#include "services_ui/verified_voice.h"
#include "community_screens/community_screens_log.h"

QString pollShareText(int votes, int total) {
  const double share = total > 0 ? static_cast<double>(votes) / total : 0.0;
  return QStringLiteral("%1% (%2)").arg(static_cast<int>(std::floor(share * 100 + 0.5))).arg(votes);
}

namespace {
// One result row: a bar filled from the right by the option's share. It paints the option as
// its writer typed it, so the rule leaves out what would make it read otherwise.
class PollResultBar : public QWidget {
 public:
  PollResultBar(const QString &label, const QString &value, double share, bool mine, QWidget *parent)
      : QWidget(parent), label_(bidi::withoutStrayControls(label)), value_(value), share_(share), mine_(mine) {
    setFixedHeight(42);
    setObjectName(QStringLiteral("pollResult"));
  }
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ThemeColors c = AppTheme::current();
    const QColor accent = mine_ ? c.success : c.primary;
    QColor fill = accent;
    fill.setAlphaF(0.18);
    const QRectF all = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(QPen(mine_ ? c.success : c.outlineVariant, mine_ ? 2 : 1));
    p.drawRoundedRect(all, 10, 10);
    const double w = all.width() * share_;
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(all.right() - w, all.top(), w, all.height()), 10, 10);
    p.setPen(mine_ ? c.success : c.onSurface);
    const QRectF inner = all.adjusted(12, 0, -12, 0);
    p.drawText(inner, Qt::AlignVCenter | Qt::AlignLeading, (mine_ ? QStringLiteral(u"✓ ") : QString()) + label_);
    p.drawText(inner, Qt::AlignVCenter | Qt::AlignTrailing, value_);
  }

 private:
  QString label_, value_;
  double share_;
  bool mine_;
};

// A guest, and an account whose address is not verified yet, read why, and the vote is not
// shown as cast.
QCoro::Task<> castVoteOrSayWhy(QPointer<QWidget> card, QString postId, int optionIndex, Json poll) {
  if (co_await verified_voice::waitsForVerification(card)) co_return;
  try {
    co_await PollService::castVote(postId, optionIndex, poll);
  } catch (...) {
    // Any failure: the guest reads its sentence, and the vote is not shown as cast.
    SnackBar::show(cloud_error_text::forCurrentFailure(lcCommunityScreens(), QStringLiteral("PostPollCard castVote")),
                   SnackBarKind::error);
  }
}
}  // namespace

PostPollCard::PostPollCard(const QString &postId, const PostPoll &poll, QWidget *parent)
    : CardFrame(parent, 14), postId_(postId), poll_(poll) {
  setObjectName(QStringLiteral("postPollCard"));
  setFill({});
  setBorder([](const ThemeColors &c) { return c.cardBorder; });
  new QVBoxLayout(this);
  rebuild();
  PollService::userVotesNotifier().listen(this, [this] { rebuild(); });
}

void PostPollCard::rebuild() {
  auto *column = static_cast<QVBoxLayout *>(layout());
  community_ui::clearLayout(column);
  if (poll_.options.isEmpty()) {
    hide();
    return;
  }
  const int total = poll_.totalVotes;
  const auto &votes = PollService::userVotesNotifier().value();
  const bool voted = votes.contains(postId_);
  auto *header = new QHBoxLayout;
  header->addWidget(community_ui::caption(QStringLiteral(u"استطلاع رأي"), this));
  header->addStretch();
  header->addWidget(community_ui::caption(QString::number(total) + QStringLiteral(u" تصويت"), this));
  column->addLayout(header);
  column->addWidget(community_ui::wrappedText(poll_.question, this, TextRole::subtitle));
  for (int i = 0; i < static_cast<int>(poll_.options.size()); ++i) {
    const QString label = poll_.options[i].text;
    if (voted) {
      const int count = poll_.options[i].votes;
      const double share = total > 0 ? static_cast<double>(count) / total : 0.0;
      column->addWidget(new PollResultBar(label, pollShareText(count, total), share, votes.value(postId_) == i, this));
      continue;
    }
    auto *row = new QPushButton(QStringLiteral(u"○  ") + label, this);
    row->setObjectName(QStringLiteral("pollOption"));
    applyTileLook(row, false, {}, 10);
    setTextOnReadingSide(row);
    connect(row, &QPushButton::clicked, this,
            [this, i] { runDetached(castVoteOrSayWhy(this, postId_, i, poll_.stored)); });
    column->addWidget(row);
  }
  if (voted) column->addWidget(community_ui::caption(QStringLiteral(u"✓✓ تم تسجيل صوتك بنجاح"), this));
}

namespace {
class PollSheet : public QWidget {
 public:
  explicit PollSheet(const std::optional<Json> &existing) {
    QVBoxLayout *column = nullptr;
    QWidget *panel = community_ui::sheetPanel(QStringLiteral(u"إنشاء استطلاع رأي (تصويت)"), &column);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(panel);
    column->addWidget(community_ui::wrappedText(QStringLiteral(u"سؤال الاستطلاع..."), panel, TextRole::label));
    question_ = new QPlainTextEdit(panel);
    question_->setObjectName(QStringLiteral("pollQuestion"));
    question_->setPlaceholderText(QStringLiteral(u"مثال: ما هو أصعب درس في منهج الشهر؟"));
    question_->setTabChangesFocus(true);
    // Two lines show; a longer question scrolls inside its field.
    const int frame = 2 * question_->frameWidth() + 2 * static_cast<int>(question_->document()->documentMargin());
    question_->setFixedHeight(2 * question_->fontMetrics().lineSpacing() + frame);
    column->addWidget(question_);
    column->addWidget(
        community_ui::wrappedText(QStringLiteral(u"خيارات التصويت (2 إلى 4 خيارات):"), panel, TextRole::label));
    optionsBox_ = new QVBoxLayout;
    column->addLayout(optionsBox_);
    add_ = community_ui::flatButton(QStringLiteral(u"إضافة خيار آخر"), panel, QStringLiteral("add"));
    connect(add_, &QPushButton::clicked, this, [this] {
      if (rows_.size() >= kPollMostOptions) {
        SnackBar::show(QStringLiteral(u"الحد الأقصى للاستطلاع هو 4 خيارات"));
        return;
      }
      addField({});
    });
    column->addWidget(add_, 0, Qt::AlignLeading);
    auto *confirm = community_ui::filledButton(QStringLiteral(u"تأكيد الاستطلاع"), panel);
    confirm->setObjectName(QStringLiteral("confirmPoll"));
    connect(confirm, &QPushButton::clicked, this, [this] { submit(); });
    column->addWidget(confirm);
    if (const std::optional<PostPoll> poll = existing ? PostPoll::fromJson(*existing) : std::nullopt) {
      question_->setPlainText(poll->question);
      for (const PostPollOption &o : poll->options) addField(o.text);
    }
    while (rows_.size() < 2) addField({});
  }

 private:
  struct OptionRow {
    QWidget *row;
    IconBadge *number;
    QLineEdit *field;
    QPushButton *remove;
  };
  void addField(const QString &value) {
    auto *row = new QWidget(this);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto *number = new IconBadge(26, row);
    line->addWidget(number);
    auto *field = new QLineEdit(value, row);
    field->setObjectName(QStringLiteral("pollOptionField"));
    line->addWidget(field, 1);
    auto *remove = community_ui::flatButton(QString(), row, QStringLiteral("close"));
    remove->setObjectName(QStringLiteral("removePollOption"));
    remove->setToolTip(QStringLiteral(u"حذف الخيار"));
    connect(remove, &QPushButton::clicked, this, [this, row] { removeField(row); });
    line->addWidget(remove);
    rows_.append({row, number, field, remove});
    optionsBox_->addWidget(row);
    renumber();
  }
  void removeField(QWidget *row) {
    if (rows_.size() <= 2) {
      SnackBar::show(QStringLiteral(u"يجب وجود خيارين على الأقل للاستطلاع"));
      return;
    }
    for (qsizetype i = 0; i < rows_.size(); ++i) {
      if (rows_[i].row != row) continue;
      rows_.removeAt(i);
      row->deleteLater();
      break;
    }
    renumber();
  }
  void renumber() {
    for (int i = 0; i < rows_.size(); ++i) {
      rows_[i].number->setMark(QString::number(i + 1), 0, true);
      rows_[i].field->setPlaceholderText(QStringLiteral(u"الخيار %1...").arg(i + 1));
      rows_[i].remove->setVisible(rows_.size() > 2);
    }
    add_->setVisible(rows_.size() < kPollMostOptions);
  }
  void submit() {
    const QString q = question_->toPlainText().trimmed();
    if (q.isEmpty()) {
      SnackBar::show(QStringLiteral(u"يرجى كتابة سؤال الاستطلاع"));
      return;
    }
    if (const QString refusal = text_limits::refusal(QStringLiteral(u"سؤال الاستطلاع"), q, kPollQuestionMaxChars);
        !refusal.isEmpty()) {
      SnackBar::show(refusal, SnackBarKind::error);
      return;
    }
    Json options = Json::array();
    for (const OptionRow &r : rows_) {
      const QString option = r.field->text().trimmed();
      if (const QString refusal = text_limits::refusal(QStringLiteral(u"خيار الاستطلاع"), option, kPollOptionMaxChars);
          !refusal.isEmpty()) {
        SnackBar::show(refusal, SnackBarKind::error);
        return;
      }
      if (!option.isEmpty()) options.push_back(Json{{"text", json::toStd(option)}, {"votes", 0}});
    }
    if (options.size() < 2) {
      SnackBar::show(QStringLiteral(u"يرجى ملء خيارين على الأقل"));
      return;
    }
    BottomSheet::finish<Json>(this, Json{{"question", json::toStd(q)}, {"options", options}, {"totalVotes", 0}});
  }
  QPlainTextEdit *question_;
  QVBoxLayout *optionsBox_;
  QPushButton *add_ = nullptr;
  QList<OptionRow> rows_;
};
}  // namespace

QCoro::Task<std::optional<Json>> CreatePollDialog::show(QWidget *context, const std::optional<Json> &existing) {
  return BottomSheet::show<Json>(context, new PollSheet(existing));
}

#include "moc_post_poll_widgets.cpp"
