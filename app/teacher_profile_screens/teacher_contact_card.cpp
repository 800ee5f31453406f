#include "teacher_profile_screens/teacher_contact_card.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "community_screens/community_widgets.h"
#include "platform/core/bidi_text.h"
#include "platform/core/detached_task.h"
#include "platform/core/json.h"
#include "platform/core/theme_accents.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/flow_layout.h"
#include "platform/ui/icons.h"
#include "platform/ui/link_opener.h"
#include "platform/ui/status_chip.h"
#include "platform/ui/text_role.h"
#include "teacher_accounts/center_schedule.h"
#include "teacher_profile_screens/teacher_contact_claim.h"
#include "teacher_accounts/contact_links.h"
#include "teacher_profile_screens/teacher_contact_links.h"

namespace {
const QColor whatsAppGreen(ThemeAccents::whatsAppGreen);
const QString fullStatus = QStringLiteral(u"مكتمل العدد");

QPushButton *contactButton(const QString &objectName, const QString &text, const QColor &fill, QWidget *parent,
                           bool outlined = false) {
  auto *button = new QPushButton(text, parent);
  button->setObjectName(objectName);
  button->setCursor(Qt::PointingHandCursor);
  applyAccentLook(button, outlined ? AppTheme::current().primary : fill,
                  outlined ? AccentLook::outlined : AccentLook::filled, {}, 10, AccentPadding::roomy);
  return button;
}

QFrame *tintedBox(QWidget *parent, const QColor &tint, QVBoxLayout **inner) {
  auto *box = new CardFrame(parent, 12);
  box->setFill(CardFrame::fixed(tint, 0.10));
  box->setBorder(CardFrame::fixed(tint, 0.45));
  *inner = new QVBoxLayout(box);
  (*inner)->setContentsMargins(12, 10, 12, 10);
  (*inner)->setSpacing(6);
  return box;
}

QLabel *label(const QString &text, QWidget *parent, TextRole role, const QColor &color) {
  QLabel *l = community_ui::wrappedText(text, parent, role);
  setAccentText(l, color);
  return l;
}
}  // namespace

TeacherContactCard::TeacherContactCard(TeacherContactCardInputs inputs, QWidget *parent)
    : QWidget(parent), inputs_(std::move(inputs)) {
  setObjectName(QStringLiteral("teacherContactCard"));
  setLayoutDirection(Qt::RightToLeft);
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(10);
  AppTheme::follow(this, [this] { rebuild(); });
}

void TeacherContactCard::setInputs(TeacherContactCardInputs inputs) {
  inputs_ = std::move(inputs);
  rebuild();
}

void TeacherContactCard::requestClaim() {
  QPointer<TeacherContactCard> self(this);
  runDetached([](QPointer<TeacherContactCard> self, QString name) -> QCoro::Task<> {
    const bool sent = co_await teacher_contact_claim::requestClaim(self, name);
    if (!sent || !self) co_return;
    self->inputs_.claimStatus = QStringLiteral("pending");
    self->rebuild();
    emit self->claimSent();
  }(self, inputs_.teacherName));
}

void TeacherContactCard::rebuild() {
  community_ui::clearLayout(column_);
  const TeacherContactValues values = TeacherContactValues::from(inputs_.profile);
  const bool manage = inputs_.canManage;
  const bool allowed = values.allowContact;
  const ThemeColors c = AppTheme::current();
  if (manage) addOwnerBanner();
  if (manage && !allowed) {
    addNotice(QStringLiteral("contactHiddenNotice"), QStringLiteral(u"أزرار التواصل المباشر مخفية حالياً عن الطلاب"),
              QStringLiteral(
                  u"قمت بتعطيل خيار إتاحة التواصل لحفظ خصوصيتك. يمكنك تفعيلها في أي وقت من زر تعديل بياناتك أعلاه."),
              c.warning);
  } else if (allowed && values.hasContacts()) {
    addContactBlock();
  } else if (allowed && (inputs_.isOwner || inputs_.claimStatus.value_or(QString()) != QLatin1String("pending"))) {
    if (!inputs_.isOwner) {
      QVBoxLayout *inner = nullptr;
      QFrame *box = tintedBox(this, c.primary, &inner);
      box->setObjectName(QStringLiteral("claimBlock"));
      inner->addWidget(
          label(bidi::rightToLeftLine(QStringLiteral(u"هل أنت ") + inputs_.teacherName + QStringLiteral(u"؟")), box,
                TextRole::subtitle, c.onSurface));
      inner->addWidget(label(
          QStringLiteral(u"أرسل طلب توثيق رسمي لإدارة التطبيق لإثبات ملكيتك للصفحة وإضافة أرقام الواتساب والتواصل"),
          box, TextRole::body, c.onSurfaceVariant));
      auto *claim = community_ui::filledButton(QStringLiteral(u"طلب التوثيق"), box);
      claim->setObjectName(QStringLiteral("claimButton"));
      connect(claim, &QPushButton::clicked, this, &TeacherContactCard::requestClaim);
      inner->addWidget(claim, 0, Qt::AlignLeading);
      column_->addWidget(box);
    }
  } else if (allowed) {
    addNotice(
        QStringLiteral("claimPendingNotice"), QStringLiteral(u"طلب توثيق صفحتك قيد المراجعة"),
        QStringLiteral(
            u"تم استلام طلبك لتوثيق هذه الصفحة كمعلم، ويجري التحقق من هويتك واعتماد الصفحة رسمياً من الإدارة قريباً."),
        c.warning);
  } else if (!manage) {
    addNotice(
        QStringLiteral("contactLockedNotice"), QStringLiteral(u"التواصل المباشر وحجز الدروس غير متاح حالياً"),
        QStringLiteral(
            u"فضّل المعلم عدم استقبال رسائل أو اتصالات مباشرة حالياً. يمكنك الاستفادة من مذكراته ومنشوراته مجاناً عبر التطبيق."),
        c.onSurfaceVariant);
  }
}

void TeacherContactCard::addOwnerBanner() {
  const ThemeColors c = AppTheme::current();
  QVBoxLayout *inner = nullptr;
  QFrame *box = tintedBox(this, c.success, &inner);
  box->setObjectName(QStringLiteral("ownerBanner"));
  auto *row = new QHBoxLayout;
  auto *icon = new QLabel(box);
  icon->setPixmap(Icons::pixmap(QStringLiteral("verified_user"), c.success, 22));
  row->addWidget(icon);
  row->addWidget(label(inputs_.isOwner ? QStringLiteral(u"أنت مسجل كصاحب هذه الصفحة الرسمية الموثقة")
                                       : QStringLiteral(u"صفحتك الشخصية جاهزة للتعديل والإدارة"),
                       box, TextRole::label, c.onSurface),
                 1);
  auto *edit = community_ui::flatButton(QStringLiteral(u"تعديل بياناتك"), box, QStringLiteral("edit"));
  edit->setObjectName(QStringLiteral("editProfileButton"));
  connect(edit, &QPushButton::clicked, this, &TeacherContactCard::editProfileRequested);
  row->addWidget(edit);
  inner->addLayout(row);
  column_->addWidget(box);
}

void TeacherContactCard::addNotice(const QString &objectName, const QString &title, const QString &body,
                                   const QColor &tint) {
  const ThemeColors c = AppTheme::current();
  QVBoxLayout *inner = nullptr;
  QFrame *box = tintedBox(this, tint, &inner);
  box->setObjectName(objectName);
  inner->addWidget(label(title, box, TextRole::label, c.onSurface));
  inner->addWidget(label(body, box, TextRole::body, c.onSurfaceVariant));
  column_->addWidget(box);
}

void TeacherContactCard::addContactBlock() {
  const ThemeColors c = AppTheme::current();
  const TeacherContactValues values = TeacherContactValues::from(inputs_.profile);
  const QString name = inputs_.teacherName;
  QFrame *card = community_ui::card(this, QStringLiteral("contactBlock"));
  auto *inner = static_cast<QVBoxLayout *>(card->layout());
  inner->addWidget(label(QStringLiteral(u"حجز الدروس والاستفسار المباشر"), card, TextRole::subtitle, c.onSurface));
  inner->addWidget(label(QStringLiteral(u"تواصل مباشرة مع المعلم للاشتراك في السناتر والمجموعات"), card, TextRole::body,
                         c.onSurfaceVariant));
  auto *buttons = new QWidget(card);
  auto *flow = new FlowLayout(buttons, 8, 8);
  auto add = [&](const QString &id, const QString &text, const QColor &fill, bool outlined,
                 std::function<void()> action) {
    QPushButton *b = contactButton(id, text, fill, buttons, outlined);
    connect(b, &QPushButton::clicked, this, std::move(action));
    flow->addWidget(b);
  };
  const QString whatsapp = values.whatsapp.trimmed();
  if (!whatsapp.isEmpty())
    add(QStringLiteral("whatsAppButton"), QStringLiteral(u"واتساب (حجز واستفسار)"), whatsAppGreen, false,
        [whatsapp, name] {
          link_opener::open(contact_links::whatsApp(whatsapp, teacher_contact::whatsAppMessage(name)),
                            QStringLiteral(u"تعذر فتح تطبيق واتساب"), true);
        });
  if (!values.telegram.trimmed().isEmpty())
    add(QStringLiteral("telegramButton"), QStringLiteral(u"قناة التليجرام"), c.primary, false, [v = values.telegram] {
      link_opener::open(contact_links::telegram(v), QStringLiteral(u"تعذر فتح قناة التليجرام"), true);
    });
  if (!values.facebook.trimmed().isEmpty())
    add(QStringLiteral("facebookButton"), QStringLiteral(u"صفحة الفيسبوك"), c.primary, false, [v = values.facebook] {
      link_opener::open(contact_links::facebook(v), QStringLiteral(u"تعذر فتح صفحة الفيسبوك"), true);
    });
  if (!values.phone.trimmed().isEmpty())
    add(QStringLiteral("callButton"), QStringLiteral(u"اتصال هاتفي"), c.primary, true,
        [v = values.phone] { link_opener::open(contact_links::call(v), QStringLiteral(u"تعذر بدء الاتصال الهاتفي")); });
  inner->addWidget(buttons);
  column_->addWidget(card);
  if (!values.schedules.isEmpty()) {
    addScheduleBox(whatsapp);
  } else if (!values.teachingLocations.trimmed().isEmpty()) {
    QVBoxLayout *box = nullptr;
    QFrame *frame = tintedBox(this, c.primary, &box);
    frame->setObjectName(QStringLiteral("teachingLocations"));
    box->addWidget(label(QStringLiteral(u"أماكن وسناتر ومواعيد التدريس"), frame, TextRole::label, c.onSurface));
    box->addWidget(label(values.teachingLocations, frame, TextRole::body, c.onSurfaceVariant));
    column_->addWidget(frame);
  }
}

void TeacherContactCard::addScheduleBox(const QString &whatsapp) {
  const ThemeColors c = AppTheme::current();
  const TeacherContactValues values = TeacherContactValues::from(inputs_.profile);
  QVBoxLayout *box = nullptr;
  QFrame *frame = tintedBox(this, c.primary, &box);
  frame->setObjectName(QStringLiteral("scheduleBox"));
  auto *heading = new QHBoxLayout;
  heading->addWidget(label(QStringLiteral(u"جدول مواعيد الحصص والسناتر"), frame, TextRole::subtitle, c.onSurface), 1);
  if (inputs_.canManage) {
    auto *edit = community_ui::flatButton(QStringLiteral(u"تعديل المواعيد"), frame);
    edit->setObjectName(QStringLiteral("editSchedulesButton"));
    connect(edit, &QPushButton::clicked, this, &TeacherContactCard::editProfileRequested);
    heading->addWidget(edit);
  }
  box->addLayout(heading);
  box->addWidget(label(QStringLiteral(u"مواعيد المجموعات وسناتر التدريس المعتمدة للمعلم"), frame, TextRole::caption,
                       c.onSurfaceVariant));
  for (const Json &entry : values.schedules) {
    const QString centre = center_schedule::field(entry, "centerName");
    const QString grade = center_schedule::field(entry, "grade");
    const QString days = center_schedule::field(entry, "days");
    const QString time = center_schedule::field(entry, "time");
    const QString notes = center_schedule::field(entry, "notes");
    const QString status = center_schedule::status(entry);
    QFrame *row = community_ui::card(frame, QStringLiteral("scheduleRow"));
    auto *rowColumn = static_cast<QVBoxLayout *>(row->layout());
    auto *top = new QHBoxLayout;
    top->addWidget(label(centre, row, TextRole::label, c.onSurface), 1);
    const QColor statusTint = center_schedule::statusColor(status);
    auto *badge = new StatusChip(status, statusTint, row);
    badge->setObjectName(QStringLiteral("scheduleStatus"));
    top->addWidget(badge);
    rowColumn->addLayout(top);
    if (!grade.isEmpty()) rowColumn->addWidget(label(grade, row, TextRole::tag, c.primary));
    QStringList when;
    if (!days.isEmpty()) when << days;
    if (!time.isEmpty()) when << time;
    if (!when.isEmpty())
      rowColumn->addWidget(label(when.join(QStringLiteral("  •  ")), row, TextRole::body, c.onSurface));
    if (!notes.isEmpty()) rowColumn->addWidget(label(notes, row, TextRole::caption, c.caption));
    if (!whatsapp.isEmpty() && values.allowContact && status != fullStatus) {
      QPushButton *book = contactButton(QStringLiteral("bookScheduleButton"),
                                        QStringLiteral(u"حجز هذا الموعد عبر واتساب"), whatsAppGreen, row);
      const QString name = inputs_.teacherName;
      connect(book, &QPushButton::clicked, this, [=] {
        link_opener::open(
            contact_links::whatsApp(whatsapp, teacher_contact::bookingMessage(centre, days, grade, name, time)),
            QStringLiteral(u"تعذر فتح تطبيق واتساب"), true);
      });
      rowColumn->addWidget(book);
    }
    box->addWidget(row);
  }
  column_->addWidget(frame);
}

#include "moc_teacher_contact_card.cpp"
