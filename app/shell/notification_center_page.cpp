/*
 * Shows the in-app notifications as a filtered list of cards and passes what the user does on to
 * the notification service. Data flows one way: the service's notifier triggers rebuildList, which
 * filters the entries and makes a card for each. Marking, deleting and clearing go to the service
 * and never edit the list here. Whether someone is signed in is read once, when the page is built,
 * and decides which actions, filters and hints it offers. Opening an entry marks it read and, if
 * it leads somewhere, hands over to a hook set from outside.
 */
#include "shell/notification_center_page.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

#include "community_screens/blocked_users_sheet.h"
#include "community_screens/moderation_dialogs.h"
#include "platform/core/clock.h"
#include "platform/cloud/auth.h"
#include "platform/cloud/cloud_app.h"
#include "platform/core/detached_task.h"
#include "platform/ui/sideways_strip.h"
#include "platform/ui/empty_state.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/icon_badge.h"
#include "platform/ui/choice_chips.h"
#include "platform/ui/clear_layout.h"
#include "platform/ui/dialog_helper.h"
#include "platform/ui/elided_label.h"
#include "platform/ui/navigator.h"
#include "platform/ui/snack_bar.h"
#include "shell/notification_type_style.h"
#include "platform/ui/page_app_bar.h"
#include "platform/ui/text_role.h"
#include "shell/root_screen.h"
#include "services/in_app_notification_service.h"
#include "platform/ui/style_role.h"
#include "shell/shell_log.h"
#include "platform/core/log.h"

namespace {

// Called from the constructor's initialiser list, so an exception let through here would keep the
// page from being built at all.
bool cloudUserSignedIn() {
  try {
    return Cloud::auth().signedInUser().has_value();
  } catch (...) {
    // No cloud to ask (a store that cannot open) counts as nobody signed in.
    qCWarning(lcShell).noquote() << "NotificationCenterPage.signedIn error:"
                                 << logging::describe(std::current_exception()) << "(shown: as signed out)";
    return false;
  }
}

// These types lead to a page, not to a post, so they need no post id to be opened.
bool isPageType(const QString &type) {
  return type == QLatin1String("testimonial") || type == QLatin1String("profile_like");
}

// Decides both whether a card shows its link text and whether open goes on to the hook, so the two
// cannot disagree. A "comment" with an empty post id has no target; a "testimonial" without one
// still has.
bool hasTarget(const InAppNotification &entry) {
  return (entry.targetPostId && !entry.targetPostId->isEmpty()) || isPageType(entry.type);
}

// An entry passes by its type or by carrying a non-empty store document id, so a type missing from
// the list still shows under the interactions filter when it came with such an id.
bool isInteraction(const InAppNotification &e) {
  static const QStringList types{QStringLiteral("like"), QStringLiteral("profile_like"), QStringLiteral("comment"),
                                 QStringLiteral("testimonial")};
  return types.contains(e.type) || (e.firestoreDocId && !e.firestoreDocId->isEmpty());
}

// Runs fn when the widget is clicked (pressed and released inside it).
class CardClick : public QObject {
 public:
  // The card is the parent, so the filter is deleted with it and needs no other owner.
  CardClick(QWidget *card, std::function<void()> fn) : QObject(card), fn_(std::move(fn)) {
    card->installEventFilter(this);
  }
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() == QEvent::MouseButtonRelease) {
      auto *mouse = static_cast<QMouseEvent *>(event);
      auto *widget = static_cast<QWidget *>(watched);
      // Qt sends the release to the widget that was pressed even when the pointer has left it, so
      // the position check lets a user drag off the card to cancel. Labels pass their mouse events
      // up to the card, while the delete button keeps its own left click, so deleting does not
      // also open the entry.
      if (mouse->button() == Qt::LeftButton && widget->rect().contains(mouse->position().toPoint())) {
        fn_();
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> fn_;
};

// The page is needed only as the dialog's parent. Nothing touches it after the wait, so it may
// close meanwhile.
QCoro::Task<> confirmClearAll(QPointer<QWidget> page) {
  if (!page) co_return;
  const bool yes = co_await DialogHelper::confirm(page, QStringLiteral(u"مسح الإشعارات"),
                                                  QStringLiteral(u"هل تريد بالتأكيد مسح كافة الإشعارات في السجل؟"),
                                                  QStringLiteral(u"مسح الكل"), true);
  if (yes) co_await InAppNotificationService::clearAll();
}

QCoro::Task<> markAllAndSay(QPointer<QWidget> page) {
  co_await InAppNotificationService::markAllAsRead();
  // The page may be closed while the service is still marking; the pointer is then null and the
  // message is left out.
  if (page) SnackBar::show(QStringLiteral(u"تم تحديد جميع الإشعارات كمقروءة"), SnackBarKind::success, 2000);
}

}  // namespace

NotificationCenterPage::NotificationCenterPage(QWidget *parent) : QWidget(parent), signedIn_(cloudUserSignedIn()) {
  setObjectName(QStringLiteral("notificationCenterPage"));
  setLayoutDirection(Qt::RightToLeft);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto *bar = new PageAppBar(QStringLiteral(u"مركز الإشعارات"), this);
  // The detached tasks can outlive the page, so they get this guarded pointer, which turns null
  // when the page is deleted, instead of a bare this.
  QPointer<QWidget> self(this);
  if (signedIn_) {
    connect(bar->addIconAction(QStringLiteral("settings"), QStringLiteral(u"إعدادات إشعارات التفاعل"),
                               QStringLiteral("interactionPrefsButton")),
            &QToolButton::clicked, this, [this] { TeacherNotificationPrefsSheet::show(window()); });
  }
  connect(bar->addIconAction(QStringLiteral("check"), QStringLiteral(u"تحديد الكل كمقروء"),
                             QStringLiteral("markAllReadButton")),
          &QToolButton::clicked, this, [self] { runDetached(markAllAndSay(self)); });
  QToolButton *more =
      bar->addIconAction(QStringLiteral("more_vert"), QStringLiteral(u"خيارات"), QStringLiteral("centerMenuButton"));
  auto *menu = new QMenu(more);
  if (signedIn_) {
    menu->addAction(QStringLiteral(u"قائمة المحظورين"), this, [this] { BlockedUsersSheet::show(window()); });
  }
  menu->addAction(QStringLiteral(u"مسح كافة الإشعارات"), this, [self] { runDetached(confirmClearAll(self)); });
  more->setMenu(menu);
  more->setPopupMode(QToolButton::InstantPopup);
  layout->addWidget(bar);

  QStringList labels{QStringLiteral(u"الكل"), QStringLiteral(u"غير المقروءة")};
  // A chip's position is cast straight to Filter, so the order of the labels must match that enum.
  // The optional chip comes last so that leaving it out does not shift the other two.
  if (signedIn_) labels << QStringLiteral(u"تفاعلات منشوراتي");
  chips_ = new ChoiceChips(labels, ChoiceChips::Mode::single, this);
  chips_->setObjectName(QStringLiteral("notificationFilters"));
  chips_->setSelected({0});
  connect(chips_, &ChoiceChips::selectionChanged, this,
          [this](const QList<int> &picked) { setFilter(static_cast<Filter>(picked.value(0, 0))); });
  chips_->keepOnOneLine();
  auto *chipRow = new QHBoxLayout;
  chipRow->setContentsMargins(16, 10, 16, 4);
  chipRow->addWidget(sidewaysStrip(chips_, this));
  layout->addLayout(chipRow);

  auto *scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto *content = new QWidget(scroll);
  list_ = new QVBoxLayout(content);
  list_->setContentsMargins(16, 8, 16, 16);
  list_->setSpacing(10);
  scroll->setWidget(content);
  layout->addWidget(scroll, 1);

  InAppNotificationService::notificationsNotifier().listen(this, [this] { rebuildList(); });
  AppTheme::onSwitch(this, [this] { rebuildList(); });
  // The first fill is done by hand, once list_ and chips_ exist; later ones come from the
  // notifier, a theme switch or setFilter.
  rebuildList();
}

// Marks the chip as well, so a call that did not come from the chips leaves them showing the
// filter in force.
void NotificationCenterPage::setFilter(Filter filter) {
  filter_ = filter;
  chips_->setSelected({static_cast<int>(filter)});
  rebuildList();
}

// Throws all cards away and builds them anew in the service's order, so no card has to be updated
// in place. An entry read while the unread filter is on drops out at the next rebuild.
void NotificationCenterPage::rebuildList() {
  clearLayout(list_);
  QList<InAppNotification> shown;
  for (const InAppNotification &e : InAppNotificationService::notificationsNotifier().value()) {
    if (filter_ == Filter::unread && e.isRead) continue;
    if (filter_ == Filter::interactions && !isInteraction(e)) continue;
    shown << e;
  }
  if (shown.isEmpty()) {
    // The heading follows the filter, while the hint below depends only on being signed in.
    const QString heading = filter_ == Filter::unread ? QStringLiteral(u"لا توجد إشعارات غير مقروءة")
                            : filter_ == Filter::interactions ? QStringLiteral(u"لا توجد تفاعلات على منشوراتك بعد")
                                                              : QStringLiteral(u"سجل الإشعارات فارغ حالياً");
    const QString hint =
        signedIn_
            ? QStringLiteral(u"ستصلك هنا تنبيهات فورية عند إعجاب أي مستخدم بمنشوراتك أو كتابة تعليق أو تقييم جديد.")
            : QStringLiteral(
                  u"ستصلك هنا تنبيهات فورية عند قيام المعلمين المتابَعين بنشر محتوى جديد أو عند الرد على تعليقاتك.");
    auto *empty = new EmptyState(QStringLiteral("notifications_off"), heading, hint, nullptr);
    empty->setObjectName(QStringLiteral("notificationsEmpty"));
    list_->addSpacing(60);
    list_->addWidget(empty);
  }
  for (const InAppNotification &e : shown) list_->addWidget(card(e));
  // Takes up the spare height, so a few cards stay at the top instead of spreading over the page.
  list_->addStretch();
}

QWidget *NotificationCenterPage::card(const InAppNotification &entry) {
  const NotificationTypeStyle style = notificationTypeStyle(entry.type);
  auto *card = new CardFrame(nullptr, 14);
  card->setObjectName(QStringLiteral("notif_") + entry.id);
  card->setProperty("entryId", entry.id);
  card->setCursor(Qt::PointingHandCursor);
  // An unread entry is tinted and framed in its type's colour.
  if (!entry.isRead) {
    const QColor tone = style.color;
    // The tint is a function of the theme's colours because a dark background needs more of the
    // tone: 0.16 against 0.07.
    card->setFill([tone](const ThemeColors &t) { return withAlpha(tone, t.dark ? 0.16 : 0.07); });
    card->setBorder(CardFrame::fixed(tone, 0.45), 2);
  }
  auto *row = new QHBoxLayout(card);
  row->setContentsMargins(12, 10, 12, 10);
  auto *icon = new IconBadge(40, card);
  icon->setAccent(style.color, IconBadge::Fill::tinted, 0.15);
  icon->setMark(style.icon, 18);
  row->addWidget(icon, 0, Qt::AlignTop);
  auto *texts = new QVBoxLayout;
  auto *titleRow = new QHBoxLayout;
  auto *title = new QLabel(entry.title, card);
  title->setObjectName(QStringLiteral("notificationTitle"));
  setTextRole(title, entry.isRead ? TextRole::body : TextRole::label);
  titleRow->addWidget(title, 1);
  if (!entry.isRead) {
    auto *dot = new IconBadge(8, card);
    dot->setObjectName(QStringLiteral("unreadDot"));
    dot->setAccent(style.color, IconBadge::Fill::filled);
    titleRow->addWidget(dot);
  }
  texts->addLayout(titleRow);
  auto *body = new QLabel(entry.body, card);
  body->setWordWrap(true);
  // Room for two lines and a small margin: a line spacing of 20 allows 44 pixels. Longer text is
  // cut off there.
  body->setMaximumHeight(body->fontMetrics().lineSpacing() * 2 + 4);
  setStyleRole(body, StyleRole::secondaryText);
  texts->addWidget(body);
  auto *meta = new QHBoxLayout;
  QLabel *badge = textLabel(style.label, TextRole::tag, card);
  setAccentText(badge, style.color);
  meta->addWidget(badge);
  // The age is worked out once, when the card is built, and stands still until the next rebuild.
  auto *age = new QLabel(notificationAgeText(entry.timestamp, Clock::now()), card);
  setTextRole(age, TextRole::caption);
  setStyleRole(age, StyleRole::secondaryText);
  meta->addWidget(age);
  meta->addStretch();
  if (hasTarget(entry)) {
    // Only a label without a click handler of its own; a click on it reaches the card and opens
    // the entry.
    QLabel *go = textLabel(isPageType(entry.type) ? QStringLiteral(u"عرض الصفحة ←") : QStringLiteral(u"عرض المنشور ←"),
                           TextRole::tag, card);
    go->setObjectName(QStringLiteral("notificationLink"));
    setLabelColor(go, [](const ThemeColors &t) { return t.primary; });
    meta->addWidget(go);
  }
  texts->addLayout(meta);
  row->addLayout(texts, 1);
  // The desktop's form of the swipe that removes an entry.
  auto *remove = new QToolButton(card);
  remove->setObjectName(QStringLiteral("deleteNotificationButton"));
  remove->setText(QStringLiteral(u"🗑"));
  remove->setToolTip(QStringLiteral(u"حذف"));
  remove->setAutoRaise(true);
  setStyleRole(remove, StyleRole::dangerText);
  // The button keeps its own copy of the id, as entry refers to a list that is gone once
  // rebuildList returns.
  const QString id = entry.id;
  connect(remove, &QToolButton::clicked, card, [id] { runDetached(InAppNotificationService::deleteNotification(id)); });
  row->addWidget(remove, 0, Qt::AlignTop);
  // The entry is captured by value for the same reason, so a click opens it as it was when the
  // card was built.
  new CardClick(card, [this, entry] { open(entry); });
  return card;
}

void NotificationCenterPage::open(const InAppNotification &entry) {
  // Marking comes before the checks, so an entry without a target is still read by a click. The
  // task is detached, and opening does not wait for it.
  runDetached(InAppNotificationService::markAsRead(entry.id));
  const auto &hook = InAppNotificationService::hooks().onActivityOpen;
  if (!hook || !hasTarget(entry)) return;
  // Taken before the pop, since afterwards this page may no longer have its parent.
  QWidget *context = parentWidget();
  // Pops only when this page is the one on top, so another page is never closed in its place.
  if (Navigator *nav = Navigator::root(); nav && nav->current() == this) nav->pop();
  hook(context, entry.targetPostId, entry.teacherName, entry.type);
}

#include "moc_notification_center_page.cpp"
