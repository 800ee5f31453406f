/*
 * Builds the sheet that lists the entries of myBlockedUsersNotifier, narrowed by a role chip and a
 * search text. A change in the notifier runs rebuild(), which makes the search field, chips and
 * rows anew; typing or choosing a chip only refills the rows. The search text and the role live in
 * the sheet itself, so they outlast a rebuild. Unblocking runs as a detached coroutine that
 * reports its result in a snack bar and leaves the row alone: the list is redrawn when the
 * notifier changes.
 */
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
#include "platform/core/theme_accents.h"
#include "services/community_role.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/choice_chips.h"
#include "platform/ui/elided_label.h"
#include "platform/ui/icon_badge.h"
#include "platform/ui/snack_bar.h"

namespace {
// The entry is taken by value because the coroutine goes on after the click handler has returned,
// when the row it came from may already be gone.
QCoro::Task<> unblock(QPointer<QWidget> sheet, BlockedUserEntry entry) {
  const bool ok = co_await TeacherModerationService::unblockUser(entry.blockedKey);
  // The sheet can be closed while the store answers; the pointer then reads null and the result is
  // dropped without a message.
  if (!sheet) co_return;
  if (ok)
    SnackBar::show(QStringLiteral(u"تم إلغاء حظر ") + entry.blockedName, SnackBarKind::success);
  else
    SnackBar::show(QStringLiteral(u"تعذر إلغاء الحظر حالياً، يرجى المحاولة مجدداً"), SnackBarKind::error);
}

// The chips count and filter by the stored role itself: an entry of any other role counts only
// under everybody (its row still reads "طالب").
bool holdsRole(const BlockedUserEntry &entry, CommunityRole role) {
  // Spaces around the stored role are ignored, letter case is not. With five entries, one of them
  // of an unknown role, the first chip reads 5 while the three role chips add up to 4.
  return entry.blockedRole.trimmed() == community_role::toStored(role);
}

QColor roleAccent(const QString &role) {
  switch (community_role::fromStored(role)) {
    case CommunityRole::teacher:
      return QColor(ThemeAccents::navy);
    case CommunityRole::parent:
      return QColor(ThemeAccents::amber);
    case CommunityRole::student:
      break;
  }
  return QColor(ThemeAccents::emerald);
}

// Drops the sheet's bool result, which nobody here needs, and gives show() a plain task to detach.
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
  // body_ has to exist before these two lines, since rebuild() clears and fills it. The direct
  // call draws the list as it stands now, the listener redraws it after later changes.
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
    // An empty list gets neither search field nor chips, but search_ and role_ keep their values
    // and apply again once there is an entry.
    return;
  }
  // The kept text goes in through the constructor, before textChanged is connected, so restoring
  // it does not trigger a refill.
  auto *search = new QLineEdit(search_, this);
  search->setPlaceholderText(QStringLiteral(u"ابحث بالاسم أو سبب الحظر..."));
  body_->addWidget(search);
  auto count = [&](CommunityRole role) {
    return static_cast<int>(
        std::count_if(all.begin(), all.end(), [role](const BlockedUserEntry &e) { return holdsRole(e, role); }));
  };
  // The chips in order: everybody, then each role.
  const QList<std::optional<CommunityRole>> roles{std::nullopt, CommunityRole::teacher, CommunityRole::student,
                                                  CommunityRole::parent};
  auto *chips = new ChoiceChips(
      {QStringLiteral(u"الكل (%1)").arg(all.size()), QStringLiteral(u"معلمون (%1)").arg(count(CommunityRole::teacher)),
       QStringLiteral(u"طلاب (%1)").arg(count(CommunityRole::student)),
       QStringLiteral(u"أولياء أمور (%1)").arg(count(CommunityRole::parent))},
      ChoiceChips::Mode::single, this);
  // The chips know only positions, so their texts and the roles list must stay in the same order:
  // no role is found at 0, teacher at 1, parent at 3.
  chips->setSelected({static_cast<int>(roles.indexOf(role_))});
  body_->addWidget(chips);
  auto *rows = new QWidget(this);
  auto *rowsLayout = new QVBoxLayout(rows);
  body_->addWidget(rows);
  // The two connections below keep copies of this lambda after rebuild() has returned. It
  // therefore captures the notifier rather than the list reference above, and reads the current
  // value on every run.
  auto fill = [this, rowsLayout, &all = TeacherModerationService::myBlockedUsersNotifier()] {
    community_ui::clearLayout(rowsLayout);
    int shown = 0;
    for (const BlockedUserEntry &e : all.value()) {
      if (role_ && !holdsRole(e, *role_)) continue;
      const QString q = search_.toLower();
      // A match in either the name or the reason is enough: typing "SPAM" gives q = "spam", which
      // finds the reason "Spam links" whatever the name is.
      if (!q.isEmpty() && !e.blockedName.toLower().contains(q) && !e.reason.toLower().contains(q)) continue;
      ++shown;
      auto *row = new QWidget(this);
      row->setObjectName(QStringLiteral("blockedUserRow"));
      auto *h = new QHBoxLayout(row);
      const QColor accent = roleAccent(e.blockedRole);
      auto *avatar = new IconBadge(40, row);
      avatar->setAccent(accent);
      // Trimming first makes "  Sara" give "S" rather than a space; a blank name gets a fixed
      // letter.
      avatar->setMark(e.blockedName.trimmed().isEmpty() ? QStringLiteral(u"م") : e.blockedName.trimmed().left(1), 0,
                      true);
      h->addWidget(avatar);
      auto *texts = new QVBoxLayout;
      auto *nameRow = new QHBoxLayout;
      auto *name = new ElidedLabel(e.blockedName, row);
      nameRow->addWidget(name, 1);
      auto *chip = new IconBadge(QSize(56, 22), row);
      chip->setObjectName(QStringLiteral("blockedRoleChip"));
      chip->setCornerRadius(11);
      chip->setAccent(accent);
      chip->setMark(community_ui::roleLabel(e.blockedRole));
      nameRow->addWidget(chip);
      texts->addLayout(nameRow);
      const QDate d = e.createdAt.date();
      // The date has no zero padding, so 5 March 2024 reads 2024/3/5. The reason is joined with +
      // and stays outside the arg() chain, so a "%1" typed in it is shown as typed.
      texts->addWidget(community_ui::caption(QStringLiteral(u"السبب: ") + e.reason + QStringLiteral(" • ") +
                                                 QStringLiteral("%1/%2/%3").arg(d.year()).arg(d.month()).arg(d.day()),
                                             row));
      h->addLayout(texts, 1);
      auto *lift = new QPushButton(QStringLiteral(u"إلغاء الحظر"), row);
      applyAccentLook(lift, QColor(ThemeAccents::emerald), AccentLook::outlined);
      lift->setObjectName(QStringLiteral("unblockButton"));
      // e refers into the notifier's list, which may be replaced before the button is clicked, so
      // the handler keeps its own copy.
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
    // Trimmed, so a field holding only spaces filters nothing.
    search_ = t.trimmed();
    fill();
  });
  connect(chips, &ChoiceChips::selectionChanged, this, [this, fill, roles](const QList<int> &s) {
    // An empty selection keeps the previous role, and first() is not called on an empty list.
    if (!s.isEmpty()) role_ = roles[s.first()];
    fill();
  });
  fill();
}

void BlockedUsersSheet::show(QWidget *context) { runDetached(openSheet(context)); }

#include "moc_blocked_users_sheet.cpp"
#include "services/community_role.h"
