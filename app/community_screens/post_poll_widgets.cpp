#include "community_screens/post_poll_widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>
#include <cmath>

#include "community/community_access_rules.h"
#include "community/feed_local_state.h"
#include "community_screens/community_widgets.h"
#include "platform/core/text_limits.h"
#include "platform/cloud/cloud_error_text.h"
#include "platform/core/detached_task.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/flat_button.h"
#include "platform/ui/tile_look.h"
#include "platform/ui/snack_bar.h"
#include "services_ui/verified_voice.h"
#include "community_screens/community_screens_log.h"

QString pollShareText(int votes, int total) {
  const double share = total > 0 ? static_cast<double>(votes) / total : 0.0;
  return QStringLiteral("%1% (%2)").arg(static_cast<int>(std::floor(share * 100 + 0.5))).arg(votes);
}

namespace {
// One result row: a bar filled from the right by the option's share.
class PollResultBar : public QWidget {
 public:
  PollResultBar(const QString &label, const QString &value, double share, bool mine, QWidget *parent)
      : QWidget(parent), label_(label), value_(value), share_(share), mine_(mine) {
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
    question_ = new QLineEdit(panel);
    question_->setObjectName(QStringLiteral("pollQuestion"));
    question_->setPlaceholderText(QStringLiteral(u"سؤال الاستطلاع... مثال: ما هو أصعب درس في منهج الشهر؟"));
    column->addWidget(question_);
    column->addWidget(
        community_ui::wrappedText(QStringLiteral(u"خيارات التصويت (2 إلى 4 خيارات):"), panel, TextRole::label));
    optionsBox_ = new QVBoxLayout;
    column->addLayout(optionsBox_);
    add_ = community_ui::flatButton(QStringLiteral(u"إضافة خيار آخر"), panel, QStringLiteral("add"));
    connect(add_, &QPushButton::clicked, this, [this] {
      if (fields_.size() >= kPollMostOptions) {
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
      question_->setText(poll->question);
      for (const PostPollOption &o : poll->options) addField(o.text);
    }
    while (fields_.size() < 2) addField({});
  }

 private:
  void addField(const QString &value) {
    auto *field = new QLineEdit(value, this);
    field->setObjectName(QStringLiteral("pollOptionField"));
    fields_ << field;
    optionsBox_->addWidget(field);
    renumber();
  }
  void renumber() {
    for (int i = 0; i < fields_.size(); ++i) fields_[i]->setPlaceholderText(QStringLiteral(u"الخيار %1...").arg(i + 1));
    add_->setVisible(fields_.size() < kPollMostOptions);
  }
  void submit() {
    const QString q = question_->text().trimmed();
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
    for (QLineEdit *f : fields_) {
      const QString option = f->text().trimmed();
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
  QLineEdit *question_;
  QVBoxLayout *optionsBox_;
  QPushButton *add_ = nullptr;
  QList<QLineEdit *> fields_;
};
}  // namespace

QCoro::Task<std::optional<Json>> CreatePollDialog::show(QWidget *context, const std::optional<Json> &existing) {
  return BottomSheet::show<Json>(context, new PollSheet(existing));
}

#include "moc_post_poll_widgets.cpp"
