#include "community_screens/blocked_users_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "community/teacher_moderation_service.h"
#include "community_screens/community_widgets.h"
#include "community_screens/moderation_dialogs.h"
#include "platform/core/detached_task.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/choice_chips.h"
#include "platform/ui/snack_bar.h"

namespace {
QCoro::Task<> unblock(QPointer<QWidget> sheet, BlockedUserEntry entry) {
  const bool ok = co_await TeacherModerationService::unblockUser(entry.blockedKey);
  if (!sheet) co_return;
  if (ok)
    SnackBar::show(QStringLiteral(u"تم إلغاء حظر ") + entry.blockedName, SnackBarKind::success);
  else
    SnackBar::show(QStringLiteral(u"تعذر إلغاء الحظر حالياً، يرجى المحاولة مجدداً"), SnackBarKind::error);
}

QCoro::Task<> openSheet(QWidget *context) { co_await BottomSheet::show<bool>(context, new BlockedUsersSheet); }

}  // namespace

BlockedUsersSheet::BlockedUsersSheet() {
  setObjectName(QStringLiteral("blockedUsersSheet"));
  QVBoxLayout *column = nullptr;
  QWidget *panel = community_ui::sheetPanel(QStringLiteral(u"قائمة المحظورين"), &column);
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(panel);
  auto *head = new QHBoxLayout;
  head->addWidget(
      community_ui::caption(QStringLiteral(u"المعلمون والطلاب وأولياء الأمور المحظورون من التفاعل معك"), panel), 1);
  auto *prefs = community_ui::flatButton(QString(), panel, QStringLiteral("menu"));
  prefs->setToolTip(QStringLiteral(u"تفضيلات الإشعارات"));
  connect(prefs, &QPushButton::clicked, this, [this] { TeacherNotificationPrefsSheet::show(window()); });
  head->addWidget(prefs);
  column->addLayout(head);
  body_ = new QVBoxLayout;
  column->addLayout(body_);
  TeacherModerationService::myBlockedUsersNotifier().listen(this, [this] { rebuild(); });
  rebuild();
}

void BlockedUsersSheet::rebuild() {
  community_ui::clearLayout(body_);
  const QList<BlockedUserEntry> &all = TeacherModerationService::myBlockedUsersNotifier().value();
  if (all.isEmpty()) {
    auto *empty = community_ui::wrappedText(
        QStringLiteral(
            u"🛡 لا يوجد مستخدمون محظورون حالياً\nيمكنك حظر أي معلم أو طالب أو ولي أمر من خلال تعليقاته أو تقييماته أو صفحته الشخصية."),
        this, TextRole::body);
    empty->setObjectName(QStringLiteral("noBlockedUsers"));
    empty->setAlignment(Qt::AlignCenter);
    body_->addWidget(empty);
    return;
  }
  auto *search = new QLineEdit(search_, this);
  search->setPlaceholderText(QStringLiteral(u"ابحث بالاسم أو سبب الحظر..."));
  body_->addWidget(search);
  auto count = [&](CommunityRole role) {
    return static_cast<int>(std::count_if(all.begin(), all.end(), [role](const BlockedUserEntry &e) {
      return community_role::fromStored(e.blockedRole) == role;
    }));
  };
  // The chips in order: everybody, then each role.
  const QList<std::optional<CommunityRole>> roles{std::nullopt, CommunityRole::teacher, CommunityRole::student,
                                                  CommunityRole::parent};
  auto *chips = new ChoiceChips(
      {QStringLiteral(u"الكل (%1)").arg(all.size()), QStringLiteral(u"معلمون (%1)").arg(count(CommunityRole::teacher)),
       QStringLiteral(u"طلاب (%1)").arg(count(CommunityRole::student)),
       QStringLiteral(u"أولياء أمور (%1)").arg(count(CommunityRole::parent))},
      ChoiceChips::Mode::single, this);
  chips->setSelected({static_cast<int>(roles.indexOf(role_))});
  body_->addWidget(chips);
  auto *rows = new QWidget(this);
  auto *rowsLayout = new QVBoxLayout(rows);
  body_->addWidget(rows);
  auto fill = [this, rowsLayout, &all = TeacherModerationService::myBlockedUsersNotifier()] {
    community_ui::clearLayout(rowsLayout);
    int shown = 0;
    for (const BlockedUserEntry &e : all.value()) {
      if (role_ && community_role::fromStored(e.blockedRole) != *role_) continue;
      const QString q = search_.toLower();
      if (!q.isEmpty() && !e.blockedName.toLower().contains(q) && !e.reason.toLower().contains(q)) continue;
      ++shown;
      auto *row = new QWidget(this);
      row->setObjectName(QStringLiteral("blockedUserRow"));
      auto *h = new QHBoxLayout(row);
      const QDate d = e.createdAt.date();
      h->addWidget(community_ui::wrappedText(e.blockedName + QStringLiteral("  •  ") +
                                                 community_ui::roleLabel(e.blockedRole) + QStringLiteral("\n") +
                                                 QStringLiteral(u"السبب: ") + e.reason + QStringLiteral(" • ") +
                                                 QStringLiteral("%1/%2/%3").arg(d.year()).arg(d.month()).arg(d.day()),
                                             row, TextRole::body),
                   1);
      auto *lift = community_ui::flatButton(QStringLiteral(u"إلغاء الحظر"), row);
      lift->setObjectName(QStringLiteral("unblockButton"));
      const BlockedUserEntry entry = e;
      connect(lift, &QPushButton::clicked, this,
              [this, entry] { runDetached(unblock(QPointer<QWidget>(this), entry)); });
      h->addWidget(lift);
      rowsLayout->addWidget(row);
    }
    if (shown == 0)
      rowsLayout->addWidget(
          community_ui::caption(QStringLiteral(u"لا توجد نتائج مطابقة للبحث أو التصنيف المحدد"), this));
  };
  connect(search, &QLineEdit::textChanged, this, [this, fill](const QString &t) {
    search_ = t.trimmed();
    fill();
  });
  connect(chips, &ChoiceChips::selectionChanged, this, [this, fill, roles](const QList<int> &s) {
    if (!s.isEmpty()) role_ = roles[s.first()];
    fill();
  });
  fill();
}

void BlockedUsersSheet::show(QWidget *context) { runDetached(openSheet(context)); }

#include "moc_blocked_users_sheet.cpp"
#include "services/community_role.h"
