#include "teacher_accounts_ui/teacher_edit_profile_sheet.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/core/arabic_count.h"
#include "platform/core/text_limits.h"
#include "platform/ui/chevron_label.h"
#include "platform/ui/text_length_counter.h"
#include "platform/cloud/cloud_error_text.h"
#include "platform/cloud/file_content.h"
#include "platform/core/detached_task.h"
#include "platform/core/file_selector.h"
#include "teacher_accounts_ui/teacher_accounts_ui_log.h"
#include "platform/core/platform_services.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/busy_ring.h"
#include "platform/ui/clear_layout.h"
#include "platform/ui/divider.h"
#include "platform/ui/filled_button.h"
#include "platform/ui/icon_badge.h"
#include "platform/ui/icons.h"
#include "platform/ui/snack_bar.h"
#include "platform/ui/text_role.h"
#include "platform/ui/toggle_switch.h"
#include "teacher_accounts/center_schedule.h"
#include "teacher_accounts_ui/center_schedule_dialog.h"
#include "teacher_accounts/shown_name_policy.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "teacher_accounts_ui/teacher_avatar_widget.h"
#include "teacher_accounts_ui/teacher_cover_options_sheet.h"
#include "teacher_accounts_ui/teacher_cover_strip.h"
#include "teacher_accounts_ui/teacher_editor_hooks.h"
#include "teacher_accounts_ui/teacher_schedule_card.h"
#include "platform/ui/style_role.h"
#include "platform/ui/typed_length.h"

// A picked picture, held in coroutine frames (so not in the anonymous namespace).
struct TeacherPickedImage {
  QString name;
  QByteArray bytes;
};
using PickedImage = TeacherPickedImage;

namespace {

// A field's text as the profile stores it: trimmed, empty text (never none) when cleared.
std::optional<QString> trimmedField(QLineEdit *field) {
  const QString text = field->text().trimmed();
  return text.isNull() ? QString(0, QChar()) : text;
}

// A section's heading: a small icon and the title in bold.
QWidget *sectionTitle(const QString &title, const QString &icon, QWidget *parent) {
  auto *row = new QWidget(parent);
  auto *layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 10, 0, 0);
  auto *badge = new QLabel(row);
  badge->setPixmap(Icons::pixmap(icon, AppTheme::current().primary, 18, row->devicePixelRatioF()));
  auto *label = new QLabel(row);
  label->setTextFormat(Qt::PlainText);
  label->setText(title);
  setTextRole(label, TextRole::subtitle);
  layout->addWidget(badge);
  layout->addWidget(label, 1);
  return row;
}

// The note that the identity fields reach the other tools, behind a sync icon.
QWidget *syncNote(QWidget *parent) {
  auto *row = new QWidget(parent);
  row->setObjectName(QStringLiteral("identitySyncNote"));
  auto *layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  auto *icon = new IconBadge(26, row);
  icon->setIconName(QStringLiteral("sync"), 16);
  auto *note = new QLabel(
      QStringLiteral(u"أي تعديل هنا يتزامن تلقائياً في مولد الامتحانات وشهادات التقدير ودفتر التحضير دون إعادة كتابته."),
      row);
  note->setWordWrap(true);
  setStyleRole(note, StyleRole::secondaryText);
  layout->addWidget(icon, 0, Qt::AlignTop);
  layout->addWidget(note, 1);
  return row;
}

QString switchLine(bool reviews, bool on) {
  if (reviews) {
    return on ? QStringLiteral(u"مفعل: يمكن للطلاب كتابة تقييمات وكلمات شكر تظهر في صفحتك")
              : QStringLiteral(u"معطل: استقبال التقييمات متوقف حالياً ولن يتمكن الطلاب من إضافة تقييمات جديدة");
  }
  return on ? QStringLiteral(u"مفعل: تظهر أزرار الواتساب والاتصال والتليجرام للطلاب وأولياء الأمور")
            : QStringLiteral(u"معطل: إخفاء أزرار التواصل المباشر عن الطلاب لحفظ خصوصيتك");
}

QString blockListTitle(int blocked) {
  const QString title = QStringLiteral(u"إدارة قائمة المحظورين");
  return blocked > 0 ? title + QStringLiteral(" (%1)").arg(blocked) : title;
}

// One row of the safety box: icon, title over its line, and a chevron; the whole row clicks.
QPushButton *safetyRow(const QString &objectName, const QString &icon, const IconBadge::ColorRole &color, QLabel *title,
                       const QString &line, QWidget *parent) {
  auto *row = new QPushButton(parent);
  row->setObjectName(objectName);
  setStyleRole(row, StyleRole::text);  // a plain row, not a filled button
  row->setCursor(Qt::PointingHandCursor);
  row->setMinimumHeight(58);
  auto *layout = new QHBoxLayout(row);
  layout->setContentsMargins(10, 6, 10, 6);
  auto *badge = new IconBadge(34, row);
  badge->setAccent(color);
  badge->setIconName(icon, 18);
  layout->addWidget(badge);
  auto *texts = new QVBoxLayout;
  texts->setSpacing(2);
  title->setParent(row);
  setTextRole(title, TextRole::label);
  auto *under = new QLabel(line, row);
  setStyleRole(under, StyleRole::secondaryText);
  texts->addWidget(title);
  texts->addWidget(under);
  layout->addLayout(texts, 1);
  auto *chevron = new ChevronLabel(row);
  layout->addWidget(chevron);
  for (QLabel *label : {static_cast<QLabel *>(badge), title, under, static_cast<QLabel *>(chevron)})
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
  return row;
}

// The teacher's sentence for the failure being handled (its technical text goes to the log).
QString errorText() {
  return cloud_error_text::forCurrentFailure(lcTeacherAccountsUi(), QStringLiteral("TeacherEditProfileSheet"));
}

// Outside the coroutines: g++ 12 miscompiles braced initialisers inside them.
QList<FileFilter> imageFilters() {
  return {{QStringLiteral(u"الصور"),
           {QStringLiteral("*.png"), QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.webp")}}};
}

// An empty file or one that is no picture by its bytes (a PDF renamed ".png") is refused with
// its reason before it is uploaded.
PickedImage readPicked(const QString &path) {
  PickedImage picked;
  picked.name = QFileInfo(path).fileName();
  picked.bytes = file_content::readPictureForSending(
      path, {QStringLiteral("image/png"), QStringLiteral("image/jpeg"), QStringLiteral("image/webp")});
  return picked;
}

QCoro::Task<std::optional<PickedImage>> pickImageFile() {
  const auto &selector = Platform::services().fileSelector;
  if (!selector) co_return std::nullopt;
  const auto path = co_await selector->openFile(QStringLiteral(u"اختر صورة"), imageFilters());
  if (!path || path->isEmpty()) co_return std::nullopt;
  co_return readPicked(*path);
}

}  // namespace

QCoro::Task<bool> TeacherEditProfileSheet::show(QWidget *context, TeacherProfile profile) {
  auto *sheet = new TeacherEditProfileSheet(profile, {});
  QPointer<TeacherEditProfileSheet> guard(sheet);
  sheet->onSaved_ = [guard] {
    if (guard) BottomSheet::finish<bool>(guard, true);
  };
  const std::shared_ptr<QStringList> uploaded = sheet->uploadedHere_;
  // The sheet scrolls inside; the header and the save button stay in place.
  const std::optional<bool> saved = co_await BottomSheet::show<bool>(context, sheet);
  for (const QString &value : *uploaded) runDetached(TeacherAuthService::discardPicture(value));
  co_return saved.value_or(false);
}

TeacherEditProfileSheet::TeacherEditProfileSheet(const TeacherProfile &profile, std::function<void()> onSaved,
                                                 QWidget *parent)
    : QWidget(parent), onSaved_(std::move(onSaved)) {
  setObjectName(QStringLiteral("teacherEditProfileSheet"));
  setLayoutDirection(Qt::RightToLeft);
  setMinimumWidth(560);
  setMaximumWidth(720);
  photoUrl_ = profile.photoUrl;
  coverUrl_ = profile.coverUrl;
  centerSchedules_ = profile.centerSchedules;

  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(16, 10, 16, 16);
  outer->addWidget(buildHeader());

  auto *body = new QWidget;
  auto *content = new QVBoxLayout(body);
  content->setSpacing(8);
  content->addWidget(
      sectionTitle(QStringLiteral(u"المظهر والصور (الصورة الشخصية وصورة الغلاف)"), QStringLiteral("person"), body));
  content->addWidget(buildImages());

  content->addWidget(
      sectionTitle(QStringLiteral(u"الهوية المهنية وترويسة الامتحانات الموحدة"), QStringLiteral("badge"), body));
  content->addWidget(syncNote(body));
  displayName_ =
      addField(content, QStringLiteral("displayName"), QStringLiteral(u"اسم المعلم الظاهر في الصفحة والشهادات"),
               QStringLiteral(u"مثال: أ/ زورفيك مينارو"));
  typed_length::sayLimit(displayName_, kDisplayNameMaxChars, QStringLiteral(u"اسم المعلم"));
  examHeaderNameEn_ = addField(content, QStringLiteral("examHeaderNameEn"),
                               QStringLiteral(u"Exam Header Name (English) — لترويسة الامتحانات"),
                               QStringLiteral("e.g. Mr. Zorvek Minaro"));
  examHeaderNameEn_->setLayoutDirection(Qt::LeftToRight);
  examHeaderNameEn_->setAlignment(Qt::AlignLeft);
  schoolName_ = addField(content, QStringLiteral("schoolName"),
                         QStringLiteral(u"اسم المدرسة أو الأكاديمية (لترويسة الامتحانات والتحضير)"),
                         QStringLiteral(u"مثال: مدرسة النيل الرسمية للغات / أكاديمية التفوق"));

  content->addWidget(
      sectionTitle(QStringLiteral(u"مرونة التحكم وإعدادات الخصوصية"), QStringLiteral("visibility"), body));
  content->addWidget(buildSwitches());

  content->addWidget(sectionTitle(QStringLiteral(u"أرقام التواصل وحجز الدروس (تظهر للطلاب عند التفعيل)"),
                                  QStringLiteral("forum"), body));
  // The contact values are stored as typed: the page that opens them reads each link at the
  // tap and opens only the service's own address (or says why it opens none).
  whatsapp_ = addField(
      content, QStringLiteral("whatsapp"), QStringLiteral(u"رقم الواتساب للاستفسارات والحجز (WhatsApp)"),
      QStringLiteral(u"مثال: 01012345678"), QStringLiteral(u"سيتمكن الطلاب من فتح محادثة فورية معك بنقرة واحدة"));
  phone_ = addField(content, QStringLiteral("phone"), QStringLiteral(u"رقم الهاتف للاتصال المباشر"),
                    QStringLiteral(u"مثال: 01012345678"));
  whatsapp_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
  phone_->setInputMethodHints(Qt::ImhDialableCharactersOnly);

  content->addWidget(sectionTitle(QStringLiteral(u"قنواتك ومنصاتك التعليمية"), QStringLiteral("share"), body));
  telegram_ = addField(content, QStringLiteral("telegram"), QStringLiteral(u"قناة أو حساب التليجرام (Telegram)"),
                       QStringLiteral(u"مثال: https://t.me/english_with_you أو ‎@english_with_you"));
  facebook_ = addField(content, QStringLiteral("facebook"), QStringLiteral(u"صفحة أو جروب الفيسبوك (Facebook)"),
                       QStringLiteral(u"مثال: https://facebook.com/english.with.you"));

  content->addWidget(sectionTitle(QStringLiteral(u"جدول مواعيد الحصص والسناتر"), QStringLiteral("groups"), body));
  content->addWidget(buildSchedules());

  content->addWidget(sectionTitle(QStringLiteral(u"أماكن التدريس والنبذة التعريفية"), QStringLiteral("school"), body));
  teachingLocations_ =
      addField(content, QStringLiteral("teachingLocations"), QStringLiteral(u"أماكن ومناطق وسناتر التدريس"),
               QStringLiteral(u"مثال: سنتر الأوائل (مدينة نصر) + مجموعات أونلاين Zoom"));
  governorate_ = addField(content, QStringLiteral("governorate"), QStringLiteral(u"المحافظة"),
                          QStringLiteral(u"مثال: القاهرة / الجيزة / الإسكندرية"));
  auto *bioLabel = new QLabel(QStringLiteral(u"نبذة مختصرة عن المعلم وسلسلة مذكراتك"), body);
  setTextRole(bioLabel, TextRole::label);
  bio_ = new QPlainTextEdit(body);
  bio_->setObjectName(QStringLiteral("bio"));
  bio_->setPlaceholderText(
      QStringLiteral(u"مثال: معلم أول لغة إنجليزية للمرحلة الثانوية - مؤلف سلسلة المتميز التعليمية"));
  bio_->setFixedHeight(QFontMetrics(bio_->font()).lineSpacing() * 2 + 18);
  content->addWidget(bioLabel);
  content->addWidget(bio_);
  content->addWidget(new TextLengthCounter(bio_, kTeacherBioMaxChars, body), 0, Qt::AlignLeft);

  content->addWidget(sectionTitle(QStringLiteral(u"الأمان والإشعارات"), QStringLiteral("verified_user"), body));
  content->addWidget(buildSafetyRows());
  content->addStretch(1);

  auto *scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("editProfileScroll"));
  scroll->setWidget(body);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setMinimumHeight(160);
  outer->addWidget(scroll, 1);

  saveButton_ = new QPushButton(QStringLiteral(u"حفظ وتحديث صفحة المعلم فوراً"), this);
  saveButton_->setObjectName(QStringLiteral("saveProfile"));
  saveButton_->setIconSize(QSize(20, 20));
  AppTheme::follow(saveButton_, [button = saveButton_] {
    button->setIcon(Icons::icon(QStringLiteral("save"), AppTheme::current().onPrimary, 20));
  });
  connect(saveButton_, &QPushButton::clicked, this, [this] { runDetached(handleSave()); });
  outer->addWidget(saveButton_);

  displayName_->setText(profile.displayName);
  examHeaderNameEn_->setText(profile.examHeaderNameEn);
  schoolName_->setText(profile.schoolName);
  phone_->setText(profile.phone);
  // A profile without any WhatsApp value offers the phone number in its place.
  whatsapp_->setText(profile.whatsapp.isNull() ? profile.phone : profile.whatsapp);
  telegram_->setText(profile.telegram);
  facebook_->setText(profile.facebook);
  teachingLocations_->setText(profile.teachingLocations);
  governorate_->setText(profile.governorate);
  bio_->setPlainText(profile.bio);
  allowReviews_->setChecked(profile.allowReviews);
  allowContact_->setChecked(profile.allowContact);
  reviewsLine_->setText(switchLine(true, profile.allowReviews));
  contactLine_->setText(switchLine(false, profile.allowContact));
  rebuildSchedules();
  refreshBusy();
}

QWidget *TeacherEditProfileSheet::buildHeader() {
  auto *header = new QWidget(this);
  auto *layout = new QVBoxLayout(header);
  layout->setContentsMargins(0, 0, 0, 6);
  auto *titleRow = new QHBoxLayout;
  auto *icon = new IconBadge(36, header);
  icon->setObjectName(QStringLiteral("editProfileIcon"));
  icon->setIconName(QStringLiteral("manage_accounts"), 22);
  auto *title = new QLabel(QStringLiteral(u"التحكم في الصفحة والخصوصية"), header);
  title->setObjectName(QStringLiteral("editProfileTitle"));
  setTextRole(title, TextRole::headline);
  titleRow->addWidget(icon);
  titleRow->addWidget(title, 1);
  auto *line =
      new QLabel(QStringLiteral(u"تحكم في مظهر صفحتك، صور الغلاف والشخصية، وإمكانية التقييم والتواصل"), header);
  setStyleRole(line, StyleRole::secondaryText);
  line->setWordWrap(false);  // a wrapping line would make the sheet as tall as all its fields
  auto *divider = new Divider(header);
  layout->addLayout(titleRow);
  layout->addWidget(line);
  layout->addWidget(divider);
  return header;
}

QWidget *TeacherEditProfileSheet::buildImages() {
  auto *box = new QWidget(this);
  auto *layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  cover_ = new TeacherCoverStrip(box);
  cover_->setCoverValue(coverUrl_);
  auto *onCover = new QHBoxLayout(cover_);
  onCover->setContentsMargins(14, 14, 14, 14);
  auto *photoColumn = new QVBoxLayout;
  photoColumn->addStretch(1);
  // The photo's circle with the camera badge on its edge.
  auto *photoHolder = new QWidget(cover_);
  photoHolder->setFixedSize(92, 92);
  photo_ = new TeacherAvatarWidget(photoUrl_, 46, true, photoHolder);
  photoBadge_ = new QPushButton(photoHolder);
  photoBadge_->setObjectName(QStringLiteral("photoBadge"));
  photoBadge_->setToolTip(QStringLiteral(u"تغيير صورتك الشخصية"));
  photoBadge_->setAccessibleName(QStringLiteral(u"تغيير صورتك الشخصية"));
  photoBadge_->setCursor(Qt::PointingHandCursor);
  photoBadge_->setFixedSize(30, 30);
  photoBadge_->setIconSize(QSize(16, 16));
  photoBadge_->move(0, photoHolder->height() - photoBadge_->height());
  AppTheme::follow(photoBadge_, [this] {
    const ThemeColors &c = AppTheme::current();
    setButtonFill(photoBadge_, c.primary, c.onPrimary, 15);
    drawCameraIcons();
  });
  connect(photoBadge_, &QPushButton::clicked, this, [this] {
    if (!isUploadingPhoto_) runDetached(pickAndUploadPhoto());
  });
  photoColumn->addWidget(photoHolder, 0, Qt::AlignHCenter);
  onCover->addLayout(photoColumn);
  onCover->addStretch(1);
  auto *coverColumn = new QVBoxLayout;
  coverColumn->addStretch(1);
  coverButton_ = new QPushButton(QStringLiteral(u"تغيير الغلاف"), cover_);
  coverButton_->setObjectName(QStringLiteral("coverButton"));
  coverButton_->setIconSize(QSize(16, 16));
  AppTheme::follow(coverButton_, [this] { drawCameraIcons(); });
  connect(coverButton_, &QPushButton::clicked, this, [this] { runDetached(pickAndUploadCover()); });
  coverColumn->addWidget(coverButton_);
  onCover->addLayout(coverColumn);
  layout->addWidget(cover_);

  auto *links = new QHBoxLayout;
  auto *photoLink = new QPushButton(QStringLiteral(u"تغيير صورتك الشخصية"), box);
  photoLink->setObjectName(QStringLiteral("photoLink"));
  setStyleRole(photoLink, StyleRole::text);
  connect(photoLink, &QPushButton::clicked, this, [this] { runDetached(pickAndUploadPhoto()); });
  auto *coverLink = new QPushButton(QStringLiteral(u"خيارات الغلاف"), box);
  coverLink->setObjectName(QStringLiteral("coverLink"));
  setStyleRole(coverLink, StyleRole::text);
  connect(coverLink, &QPushButton::clicked, this, [this] { runDetached(pickAndUploadCover()); });
  links->addWidget(photoLink);
  links->addStretch(1);
  links->addWidget(coverLink);
  layout->addLayout(links);
  return box;
}

QWidget *TeacherEditProfileSheet::buildSwitches() {
  auto *card = new QWidget(this);
  setStyleRole(card, StyleRole::card);
  auto *layout = new QVBoxLayout(card);
  const auto addSwitch = [&](const QString &objectName, const QString &title, ToggleSwitch *&box, QLabel *&line,
                             bool reviews) {
    box = new ToggleSwitch(title, card);
    box->setObjectName(objectName);
    setTextRole(box, TextRole::label);
    line = new QLabel(card);
    line->setWordWrap(true);
    setStyleRole(line, StyleRole::secondaryText);
    QLabel *shown = line;
    connect(box, &ToggleSwitch::toggled, this, [shown, reviews](bool on) { shown->setText(switchLine(reviews, on)); });
    layout->addWidget(box);
    layout->addWidget(line);
  };
  addSwitch(QStringLiteral("allowReviews"), QStringLiteral(u"السماح بتقييمات وآراء الطلاب"), allowReviews_,
            reviewsLine_, true);
  auto *divider = new Divider(card);
  layout->addWidget(divider);
  addSwitch(QStringLiteral("allowContact"), QStringLiteral(u"السماح بالتواصل وحجز الدروس"), allowContact_, contactLine_,
            false);
  return card;
}

QWidget *TeacherEditProfileSheet::buildSchedules() {
  auto *box = new QWidget(this);
  auto *layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  auto *intro = new QLabel(
      QStringLiteral(
          u"نظّم مواعيد حصصك في السناتر أو المجموعات الأونلاين ليتمكن الطلاب من الحجز معك مباشرة عبر واتساب بنقرة واحدة."),
      box);
  intro->setWordWrap(true);
  setStyleRole(intro, StyleRole::secondaryText);
  layout->addWidget(intro);
  auto *list = new QWidget(box);
  scheduleList_ = new QVBoxLayout(list);
  scheduleList_->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(list);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto *add = new QPushButton(QStringLiteral(u"إضافة موعد جديد"), box);
  add->setObjectName(QStringLiteral("addSchedule"));
  connect(add, &QPushButton::clicked, this, [this] { runDetached(openAddOrEditScheduleDialog()); });
  auto *import = new QPushButton(QStringLiteral(u"استيراد من مجموعاتي"), box);
  import->setObjectName(QStringLiteral("importSchedules"));
  setStyleRole(import, StyleRole::text);
  connect(import, &QPushButton::clicked, this, [this] { importSchedulesFromGroups(); });
  buttons->addWidget(add);
  buttons->addWidget(import);
  buttons->addStretch(1);
  layout->addLayout(buttons);
  return box;
}

QWidget *TeacherEditProfileSheet::buildSafetyRows() {
  auto *box = new QFrame(this);
  box->setObjectName(QStringLiteral("safetyBox"));
  setStyleRole(box, StyleRole::card);
  box->setFrameShape(QFrame::StyledPanel);
  auto *layout = new QVBoxLayout(box);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(0);
  auto *blockTitle = new QLabel(blockListTitle(TeacherEditorHooks::blockedUsersCount().value()));
  blockTitle->setObjectName(QStringLiteral("blockListTitle"));
  TeacherEditorHooks::blockedUsersCount().listen(
      blockTitle, [blockTitle](int blocked) { blockTitle->setText(blockListTitle(blocked)); });
  auto *blocks = safetyRow(
      QStringLiteral("blockListRow"), QStringLiteral("block"), [](const ThemeColors &c) { return c.danger; },
      blockTitle, QStringLiteral(u"عرض المحظورين وإلغاء الحظر عن أي معلم أو طالب أو ولي أمر"), box);
  connect(blocks, &QPushButton::clicked, this, [this] {
    if (const auto &open = TeacherEditorHooks::instance().openBlockedUsers) open(this);
  });
  auto *divider = new Divider(box);
  auto *prefs = safetyRow(
      QStringLiteral("notificationPrefsRow"), QStringLiteral("notifications"),
      [](const ThemeColors &c) { return c.primary; }, new QLabel(QStringLiteral(u"إعدادات إشعارات التفاعل")),
      QStringLiteral(u"التحكم في إشعارات الإعجابات والتعليقات"), box);
  connect(prefs, &QPushButton::clicked, this, [this] {
    if (const auto &open = TeacherEditorHooks::instance().openNotificationPrefs) open(this);
  });
  layout->addWidget(blocks);
  layout->addWidget(divider);
  layout->addWidget(prefs);
  return box;
}

namespace {
// A field under its caption, with a quiet note under it when one is given.
void addLabelled(QVBoxLayout *into, const QString &label, QWidget *field, const QString &note) {
  auto *caption = new QLabel(label);
  setTextRole(caption, TextRole::label);
  into->addWidget(caption);
  into->addWidget(field);
  if (note.isEmpty()) return;
  auto *under = new QLabel(note);
  setStyleRole(under, StyleRole::secondaryText);
  under->setWordWrap(true);
  into->addWidget(under);
}

void nameField(QLineEdit *edit, const QString &objectName, const QString &label, const QString &hint) {
  edit->setObjectName(objectName);
  edit->setPlaceholderText(hint);
  edit->setAccessibleName(label);
}
}  // namespace

QLineEdit *TeacherEditProfileSheet::addField(QVBoxLayout *into, const QString &objectName, const QString &label,
                                             const QString &hint, const QString &note) {
  auto *edit = new QLineEdit;
  nameField(edit, objectName, label, hint);
  addLabelled(into, label, edit, note);
  return edit;
}

void TeacherEditProfileSheet::rebuildSchedules() {
  clearLayout(scheduleList_);
  if (centerSchedules_.isEmpty()) {
    auto *empty = new QWidget;
    empty->setObjectName(QStringLiteral("schedulesEmpty"));
    setStyleRole(empty, StyleRole::card);
    auto *layout = new QVBoxLayout(empty);
    auto *title = new QLabel(QStringLiteral(u"لم تقم بإضافة أي مواعيد سناتر بعد"), empty);
    title->setAlignment(Qt::AlignCenter);
    setTextRole(title, TextRole::label);
    auto *line = new QLabel(QStringLiteral(u"أضف مواعيدك لتظهر بشكل جدول أنيق داخل صفحتك الشخصية"), empty);
    line->setAlignment(Qt::AlignCenter);
    setStyleRole(line, StyleRole::secondaryText);
    layout->addWidget(title);
    layout->addWidget(line);
    scheduleList_->addWidget(empty);
    return;
  }
  for (int i = 0; i < centerSchedules_.size(); ++i) {
    const Json entry = centerSchedules_[i];
    auto *card = new TeacherScheduleCard(entry);
    connect(card, &TeacherScheduleCard::editRequested, this,
            [this, entry, i] { runDetached(openAddOrEditScheduleDialog(entry, i)); });
    connect(card, &TeacherScheduleCard::removeRequested, this, [this, i] { removeSchedule(i); });
    scheduleList_->addWidget(card);
  }
}

// While an upload runs its button shows the busy ring where the camera was; a tap does nothing.
void TeacherEditProfileSheet::refreshBusy() {
  setButtonBusy(saveButton_, isSaving_, QStringLiteral(u"جاري حفظ الإعدادات..."));
  setButtonBusy(coverButton_, isUploadingCover_, QStringLiteral(u"تغيير الغلاف"));
  setButtonBusy(photoBadge_, isUploadingPhoto_);
  drawCameraIcons();
}

void TeacherEditProfileSheet::drawCameraIcons() {
  if (!coverButton_ || !photoBadge_) return;
  for (QPushButton *button : {coverButton_, photoBadge_})
    if (!isButtonBusy(button))
      button->setIcon(Icons::icon(QStringLiteral("photo_camera"), AppTheme::current().onPrimary, 16));
}

void TeacherEditProfileSheet::removeSchedule(int index) {
  if (index < 0 || index >= centerSchedules_.size()) return;
  centerSchedules_.removeAt(index);
  rebuildSchedules();
}

void TeacherEditProfileSheet::setCoverValue(const QString &value) {
  coverUrl_ = value;
  cover_->setCoverValue(value);
}

QCoro::Task<> TeacherEditProfileSheet::openAddOrEditScheduleDialog(std::optional<Json> entry, int index) {
  QPointer<TeacherEditProfileSheet> self(this);
  const std::optional<Json> saved = co_await CenterScheduleDialog::ask(this, entry);
  if (!self || !saved) co_return;
  centerSchedules_ = center_schedule::placed(centerSchedules_, *saved, entry ? index : -1);
  rebuildSchedules();
}

void TeacherEditProfileSheet::importSchedulesFromGroups() {
  const QList<ScheduleGroup> groups = center_schedule::loadGroups();
  if (groups.isEmpty()) {
    SnackBar::show(
        QStringLiteral(u"لا توجد مجموعات مسجلة في «مجموعاتي» بعد. يمكنك إنشاء مجموعاتك أولاً أو إضافة موعد يدوياً."));
    return;
  }
  const center_schedule::ImportResult result = center_schedule::importGroups(centerSchedules_, groups);
  centerSchedules_ = result.list;
  rebuildSchedules();
  if (result.added == 0) {
    SnackBar::show(QStringLiteral(u"جميع مجموعاتك مضافة بالفعل في جدول المواعيد."));
  } else {
    SnackBar::show(QStringLiteral(u"تم استيراد %1 من «مجموعاتي» بنجاح! اضغط حفظ لتطبيقها على صفحتك.")
                       .arg(arabicCount(result.added, arabic_nouns::appointment)),
                   SnackBarKind::success);
  }
}

QCoro::Task<std::optional<QString>> TeacherEditProfileSheet::pickAndUpload(QString kind) {
  QPointer<TeacherEditProfileSheet> self(this);
  const std::optional<PickedImage> picked = co_await pickImageFile();
  if (!self || !picked) co_return std::nullopt;
  bool &busy = kind == QLatin1String("avatar") ? isUploadingPhoto_ : isUploadingCover_;
  busy = true;
  refreshBusy();
  const QString value = co_await TeacherAuthService::uploadTeacherImage(picked->bytes, picked->name, kind);
  // A sheet closed while its picture was on the way never shows it.
  if (!self) {
    runDetached(TeacherAuthService::discardPicture(value));
    co_return std::nullopt;
  }
  uploadedHere_->append(value);
  busy = false;
  refreshBusy();
  co_return value;
}

QCoro::Task<> TeacherEditProfileSheet::pickAndUploadPhoto() {
  QPointer<TeacherEditProfileSheet> self(this);
  std::optional<QString> failure;
  try {
    const std::optional<QString> value = co_await pickAndUpload(QStringLiteral("avatar"));
    if (!self || !value) co_return;
    photoUrl_ = *value;
    photo_->setImageValue(*value);
    SnackBar::show(QStringLiteral(u"تم اختيار وتحديث صورتك الشخصية بنجاح"), SnackBarKind::success);
  } catch (const std::exception &) {
    failure = errorText();
  }
  if (!failure) co_return;
  qCWarning(lcTeacherAccountsUi).noquote() << QStringLiteral("TeacherEditProfileSheet uploadPhoto error: ") + *failure;
  if (!self) co_return;
  isUploadingPhoto_ = false;
  refreshBusy();
  SnackBar::show(QStringLiteral(u"تعذر تحميل الصورة: ") + *failure, SnackBarKind::error);
}

QCoro::Task<> TeacherEditProfileSheet::pickAndUploadCover() {
  QPointer<TeacherEditProfileSheet> self(this);
  const std::optional<QString> choice = co_await TeacherCoverOptionsSheet::ask(this, coverUrl_);
  if (!self || !choice) co_return;
  if (*choice != QLatin1String("upload")) {
    setCoverValue(*choice);
    co_return;
  }
  std::optional<QString> failure;
  try {
    const std::optional<QString> value = co_await pickAndUpload(QStringLiteral("covers"));
    if (!self || !value) co_return;
    setCoverValue(*value);
    SnackBar::show(QStringLiteral(u"تم رفع وتعيين صورة الغلاف بنجاح"), SnackBarKind::success);
  } catch (const std::exception &) {
    failure = errorText();
  }
  if (!failure) co_return;
  qCWarning(lcTeacherAccountsUi).noquote() << QStringLiteral("TeacherEditProfileSheet uploadCover error: ") + *failure;
  if (!self) co_return;
  isUploadingCover_ = false;
  refreshBusy();
  SnackBar::show(QStringLiteral(u"تعذر رفع الغلاف: ") + *failure, SnackBarKind::error);
}

QString TeacherEditProfileSheet::lengthRefusal() const {
  const std::pair<QLineEdit *, QString> lines[] = {
      {examHeaderNameEn_, QStringLiteral(u"الاسم الإنجليزي لترويسة الامتحانات")},
      {schoolName_, QStringLiteral(u"اسم المدرسة")},
      {whatsapp_, QStringLiteral(u"رقم الواتساب")},
      {telegram_, QStringLiteral(u"رابط التليجرام")},
      {facebook_, QStringLiteral(u"رابط الفيسبوك")},
      {teachingLocations_, QStringLiteral(u"أماكن التدريس")},
      {governorate_, QStringLiteral(u"المحافظة")}};
  QString refusal =
      text_limits::refusal(QStringLiteral(u"اسم المعلم"), displayName_->text().trimmed(), kDisplayNameMaxChars);
  for (const auto &[field, what] : lines) {
    if (refusal.isEmpty()) refusal = text_limits::refusal(what, field->text().trimmed(), kProfileLineMaxChars);
  }
  if (refusal.isEmpty())
    refusal = text_limits::refusal(QStringLiteral(u"النبذة"), bio_->toPlainText().trimmed(), kTeacherBioMaxChars);
  return refusal;
}

QCoro::Task<> TeacherEditProfileSheet::handleSave() {
  if (isSaving_) co_return;
  // Too long a text is refused as typed, for the teacher to shorten; nothing is cut.
  if (const QString refusal = lengthRefusal(); !refusal.isEmpty()) {
    SnackBar::show(refusal, SnackBarKind::error);
    co_return;
  }
  QPointer<TeacherEditProfileSheet> self(this);
  isSaving_ = true;
  refreshBusy();
  const QString name = displayName_->text().trimmed();
  // A name another account holds, or one that speaks as the platform, is refused with its reason,
  // as the store refuses it; the sheet stays open to change it.
  const auto user = TeacherAuthService::currentUser();
  const auto current = TeacherAuthService::currentProfileNotifier().value();
  if (!name.isEmpty() && user && (!current || current->displayName.trimmed() != name)) {
    const QString refusal = co_await shown_name_policy::refusalFor(name, user->uid);
    if (!self) co_return;
    if (!refusal.isEmpty()) {
      isSaving_ = false;
      refreshBusy();
      SnackBar::show(refusal, SnackBarKind::error);
      co_return;
    }
  }
  TeacherProfileEdits edits;
  if (!name.isEmpty()) edits.displayName = name;
  edits.examHeaderNameEn = trimmedField(examHeaderNameEn_);
  edits.schoolName = trimmedField(schoolName_);
  edits.phone = trimmedField(phone_);
  edits.whatsapp = trimmedField(whatsapp_);
  edits.telegram = trimmedField(telegram_);
  edits.facebook = trimmedField(facebook_);
  edits.teachingLocations = trimmedField(teachingLocations_);
  edits.governorate = trimmedField(governorate_);
  const QString bio = bio_->toPlainText().trimmed();
  edits.bio = bio.isNull() ? QString(0, QChar()) : bio;
  edits.allowReviews = allowReviews_->isChecked();
  edits.allowContact = allowContact_->isChecked();
  edits.centerSchedules = centerSchedules_;
  if (!photoUrl_.isEmpty()) edits.photoUrl = photoUrl_;
  if (!coverUrl_.isEmpty()) edits.coverUrl = coverUrl_;

  std::optional<QString> failure;
  bool saved = false;
  try {
    saved = co_await TeacherAuthService::updateProfile(edits);
  } catch (const std::exception &) {
    failure = errorText();
  }
  if (!self) co_return;
  isSaving_ = false;
  refreshBusy();
  if (!failure && !saved) failure = QStringLiteral(u"لم يتم حفظ التعديلات على السحابة، تحقق من الاتصال وحاول مرة أخرى");
  if (failure) {
    SnackBar::show(QStringLiteral(u"تعذر الحفظ: ") + *failure, SnackBarKind::error);
    co_return;
  }
  SnackBar::show(QStringLiteral(u"تم تحديث صفحتك ومزامنة هويتك مع مولد الامتحانات والشهادات بنجاح"),
                 SnackBarKind::success);
  if (onSaved_) onSaved_();
}

#include "moc_teacher_edit_profile_sheet.cpp"
