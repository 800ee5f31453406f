#include "timetable_screens/office_centred_note.h"
#include "timetable_screens/office_colors.h"
#include "timetable_screens/parent_message_centre_page.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/core/bidi_text.h"
#include "platform/core/arabic_count.h"
#include "platform/core/clipboard.h"
#include "platform/core/clock.h"
#include "platform/core/detached_task.h"
#include "platform/core/theme_accents.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/busy_view.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/choice_chips.h"
#include "platform/ui/clear_layout.h"
#include "platform/ui/flow_layout.h"
#include "platform/ui/page_app_bar.h"
#include "platform/ui/snack_bar.h"
#include "platform/ui/status_colors.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/text_role.h"
#include "teacher_accounts/whatsapp_launch_helper.h"
#include "teacher_groups/teacher_groups_service.h"
#include "timetable/fee_teacher_name.h"
#include "timetable_screens/parent_message_phone_dialog.h"
#include "platform/ui/style_role.h"

namespace {

const QString kCannotOpen = QStringLiteral(u"تعذر فتح واتساب مباشرة؛ استخدم زر نسخ الرسالة.");

// The group with one student's new parent number, built outside the coroutine (GCC 12 mishandles
// temporaries with destructors inside a co_await expression).
TeacherGroup withParentPhone(const TeacherGroup &group, int position, const QString &phone) {
  QList<GroupStudent> students = group.students;
  GroupStudentChanges changes;
  changes.parentPhone = phone;
  students[position] = students[position].copyWith(changes);
  TeacherGroupChanges groupChanges;
  groupChanges.students = students;
  return group.copyWith(groupChanges);
}

}  // namespace

QString TeacherCommunicationHubPage::defaultTeacherName() { return QStringLiteral(u"معلم اللغة الإنجليزية"); }

TeacherCommunicationHubPage::TeacherCommunicationHubPage(std::optional<QString> groupId, QWidget *parent)
    : QWidget(parent),
      teacherName_(defaultTeacherName()),
      todayDate_(Clock::now().date().toString(QStringLiteral("yyyy-MM-dd"))) {
  setObjectName(QStringLiteral("teacherCommunicationHubPage"));
  setLayoutDirection(Qt::RightToLeft);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  appBar_ = new PageAppBar(QStringLiteral(u"مركز التواصل مع أولياء الأمور"), this);
  layout->addWidget(appBar_);

  body_ = new QStackedWidget(this);
  loadingView_ = busyView(QStringLiteral("messagesLoadingView"), body_);
  body_->addWidget(loadingView_);
  emptyView_ =
      officeCentredNote(QStringLiteral(u"لا توجد مجموعات مسجلة بعد. أنشئ مجموعة وأضف طلابًا للبدء في التواصل السريع."),
                        QStringLiteral("messagesNoGroups"), body_);
  body_->addWidget(emptyView_);

  auto *scroll = new QScrollArea(body_);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  composerView_ = new QWidget(scroll);
  auto *composer = new QVBoxLayout(composerView_);
  composer->setContentsMargins(16, 12, 16, 16);
  composer->setSpacing(12);
  // The choices are rebuilt with every selection; the note and the preview stay, so typing in
  // the note is never interrupted.
  choicesBox_ = new QWidget(composerView_);
  choices_ = new QVBoxLayout(choicesBox_);
  choices_->setContentsMargins(0, 0, 0, 0);
  choices_->setSpacing(12);
  composer->addWidget(choicesBox_);
  composer->addWidget(
      textLabel(QStringLiteral(u"إضافة ملاحظة خاصة من المعلم (اختياري)"), TextRole::label, composerView_));
  note_ = new QPlainTextEdit(composerView_);
  note_->setObjectName(QStringLiteral("teacherNoteField"));
  note_->setFixedHeight(note_->fontMetrics().lineSpacing() * 2 + 24);
  connect(note_, &QPlainTextEdit::textChanged, this, &TeacherCommunicationHubPage::refreshPreview);
  composer->addWidget(note_);
  auto *previewCard = new CardFrame(composerView_, 12);
  previewCard->setStatus(&StatusColors::success);
  auto *previewColumn = new QVBoxLayout(previewCard);
  previewColumn->addWidget(textLabel(QStringLiteral(u"معاينة الرسالة الجاهزة:"), TextRole::label, previewCard));
  preview_ = readingSideLabel(QString(), previewCard);
  preview_->setObjectName(QStringLiteral("messagePreview"));
  preview_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  previewColumn->addWidget(preview_);
  composer->addWidget(previewCard);
  composer->addStretch(1);
  scroll->setWidget(composerView_);
  body_->addWidget(scroll);
  layout->addWidget(body_, 1);

  bottomBar_ = new QWidget(this);
  bottomBar_->setObjectName(QStringLiteral("messagesBottomBar"));
  auto *bar = new QHBoxLayout(bottomBar_);
  bar->setContentsMargins(16, 8, 16, 12);
  sendButton_ = new QPushButton(QStringLiteral(u"إرسال عبر واتساب"), bottomBar_);
  sendButton_->setObjectName(QStringLiteral("sendWhatsApp"));
  applyAccentLook(sendButton_, QColor::fromRgb(ThemeAccents::whatsAppGreen), AccentLook::filled,
                  QStringLiteral("forum"));
  copyButton_ = new QPushButton(QStringLiteral(u"نسخ الرسالة"), bottomBar_);
  copyButton_->setObjectName(QStringLiteral("copyMessage"));
  applyAccentLook(copyButton_, QColor::fromRgb(ThemeAccents::navy), AccentLook::neutral);
  bar->addWidget(sendButton_, 1);
  bar->addWidget(copyButton_, 1);
  connect(sendButton_, &QPushButton::clicked, this, [this] { runDetached(sendWhatsApp()); });
  connect(copyButton_, &QPushButton::clicked, this, &TeacherCommunicationHubPage::copyMessage);
  layout->addWidget(bottomBar_);

  AppTheme::onSwitch(this, [this] { rebuildChoices(); });
  showState();
  runDetached(loadData(std::move(groupId)));
}

TeacherCommunicationHubPage::~TeacherCommunicationHubPage() = default;

QCoro::Task<> TeacherCommunicationHubPage::loadData(std::optional<QString> groupId) {
  QPointer<TeacherCommunicationHubPage> self(this);
  teacherName_ = fee_teacher_name::resolve(defaultTeacherName());
  const QList<TeacherGroup> groups = co_await TeacherGroupsService::loadGroups();
  if (!self) co_return;
  groups_ = groups;
  selectedGroupId_.clear();
  selectedStudentId_.clear();
  if (!groups_.isEmpty()) {
    const TeacherGroup *chosen = &groups_.first();
    for (const TeacherGroup &group : groups_) {
      if (groupId && group.id == *groupId) {
        chosen = &group;
        break;
      }
    }
    selectedGroupId_ = chosen->id;
    if (!chosen->students.isEmpty()) selectedStudentId_ = chosen->students.first().id;
  }
  loading_ = false;
  showState();
}

std::optional<TeacherGroup> TeacherCommunicationHubPage::selectedGroup() const {
  for (const TeacherGroup &group : groups_) {
    if (group.id == selectedGroupId_) return group;
  }
  return std::nullopt;
}

std::optional<GroupStudent> TeacherCommunicationHubPage::selectedStudent() const {
  const auto group = selectedGroup();
  if (!group) return std::nullopt;
  const auto at = group->indexOfStudent(selectedStudentId_);
  if (!at) return std::nullopt;
  return group->students.at(*at);
}

QString TeacherCommunicationHubPage::message() const {
  const auto group = selectedGroup();
  const auto student = selectedStudent();
  if (!group || !student) return QStringLiteral(u"أضف طلابًا في المجموعات أولًا لتجهيز رسائل المتابعة.");
  return TeacherMessageComposer::build(kind_, *group, *student, teacherName_, note_->toPlainText());
}

void TeacherCommunicationHubPage::showState() {
  const bool composing = !loading_ && !groups_.isEmpty();
  bottomBar_->setVisible(composing);
  if (loading_) {
    body_->setCurrentWidget(loadingView_);
    return;
  }
  if (groups_.isEmpty()) {
    body_->setCurrentWidget(emptyView_);
    return;
  }
  rebuildChoices();
  body_->setCurrentIndex(2);
}

void TeacherCommunicationHubPage::rebuildChoices() {
  if (loading_ || groups_.isEmpty()) return;
  clearLayout(choices_);
  const auto group = selectedGroup();

  choices_->addWidget(textLabel(QStringLiteral(u"المجموعة"), TextRole::label, choicesBox_));
  auto *groupPicker = new QComboBox(choicesBox_);
  groupPicker->setObjectName(QStringLiteral("messageGroupPicker"));
  for (const TeacherGroup &g : groups_) {
    groupPicker->addItem(
        bidi::rightToLeftLine(g.name + QStringLiteral(" (") + arabicCount(g.students.size(), arabic_nouns::student) +
                              QLatin1Char(')')),
        g.id);
  }
  groupPicker->setCurrentIndex(std::max(0, groupPicker->findData(selectedGroupId_)));
  connect(groupPicker, &QComboBox::activated, this, [this, groupPicker](int index) {
    const QString id = groupPicker->itemData(index).toString();
    QMetaObject::invokeMethod(
        this, [this, id] { selectGroup(id); }, Qt::QueuedConnection);
  });
  choices_->addWidget(groupPicker);

  const QList<GroupStudent> absent =
      group ? parent_message_template::absentOn(*group, todayDate_) : QList<GroupStudent>();
  if (!absent.isEmpty()) {
    auto *box = new CardFrame(choicesBox_, 12);
    box->setObjectName(QStringLiteral("absentTodayBox"));
    box->setStatus(&StatusColors::error);
    auto *column = new QVBoxLayout(box);
    column->addWidget(textLabel(QStringLiteral(u"غائبو اليوم (") + QString::number(absent.size()) +
                                    QStringLiteral(u") — اضغط لاختيار الطالب وإرسال تنبيه:"),
                                TextRole::label, box, true));
    auto *chips = new QWidget(box);
    chips->setObjectName(QStringLiteral("absentTodayChips"));
    auto *flow = new FlowLayout(chips);
    for (const GroupStudent &s : absent) {
      auto *chip = new QPushButton(s.name, chips);
      chip->setObjectName(QStringLiteral("absentTodayChip"));
      setStyleRole(chip, StyleRole::chip);
      chip->setCursor(Qt::PointingHandCursor);
      connect(chip, &QPushButton::clicked, this, [this, id = s.id] {
        QMetaObject::invokeMethod(
            this,
            [this, id] {
              kind_ = CommunicationTemplateKind::absenceToday;
              selectStudent(id);
            },
            Qt::QueuedConnection);
      });
      flow->addWidget(chip);
    }
    column->addWidget(chips);
    choices_->addWidget(box);
  }

  if (group && !group->students.isEmpty()) {
    choices_->addWidget(textLabel(QStringLiteral(u"الطالب"), TextRole::label, choicesBox_));
    auto *line = new QHBoxLayout;
    auto *studentPicker = new QComboBox(choicesBox_);
    studentPicker->setObjectName(QStringLiteral("messageStudentPicker"));
    for (const GroupStudent &s : group->students) {
      const QString phone = s.parentPhone.trimmed();
      studentPicker->addItem(
          s.name + (phone.isEmpty() ? QStringLiteral(u" (بدون رقم)") : QStringLiteral(u" — ") + s.parentPhone), s.id);
    }
    studentPicker->setCurrentIndex(std::max(0, studentPicker->findData(selectedStudentId_)));
    connect(studentPicker, &QComboBox::activated, this, [this, studentPicker](int index) {
      const QString id = studentPicker->itemData(index).toString();
      QMetaObject::invokeMethod(
          this, [this, id] { selectStudent(id); }, Qt::QueuedConnection);
    });
    line->addWidget(studentPicker, 1);
    if (const auto student = selectedStudent()) {
      const bool noPhone = student->parentPhone.trimmed().isEmpty();
      auto *phone = new QToolButton(choicesBox_);
      phone->setObjectName(QStringLiteral("editParentPhone"));
      phone->setToolTip(noPhone ? QStringLiteral(u"إضافة رقم ولي الأمر") : QStringLiteral(u"تعديل رقم ولي الأمر"));
      applyAccentLook(phone, QColor::fromRgb(ThemeAccents::navy), AccentLook::tinted,
                      noPhone ? QStringLiteral("add") : QStringLiteral("edit"), 10);
      connect(phone, &QToolButton::clicked, this, [this, groupId = group->id, studentId = student->id] {
        runDetached([](QPointer<TeacherCommunicationHubPage> page, QString g, QString s) -> QCoro::Task<> {
          if (page) co_await page->editStudentPhoneDialog(g, s);
        }(this, groupId, studentId));
      });
      line->addWidget(phone);
    }
    choices_->addLayout(line);
  }

  choices_->addWidget(textLabel(QStringLiteral(u"قالب الرسالة"), TextRole::label, choicesBox_));
  QStringList labels;
  const QList<CommunicationTemplateKind> kinds = parent_message_template::kinds();
  for (const CommunicationTemplateKind kind : kinds) labels << parent_message_template::chipLabel(kind);
  auto *templates = new ChoiceChips(labels, ChoiceChips::Mode::single, choicesBox_);
  templates->setObjectName(QStringLiteral("messageTemplateChips"));
  templates->setSelected({static_cast<int>(kinds.indexOf(kind_))});
  connect(templates, &ChoiceChips::selectionChanged, this, [this, kinds](const QList<int> &indexes) {
    if (indexes.isEmpty() || indexes.first() >= kinds.size()) return;
    const CommunicationTemplateKind kind = kinds.at(indexes.first());
    QMetaObject::invokeMethod(
        this, [this, kind] { setTemplate(kind); }, Qt::QueuedConnection);
  });
  choices_->addWidget(templates);

  sendButton_->setEnabled(group && selectedStudent());
  copyButton_->setEnabled(selectedStudent().has_value());
  refreshPreview();
}

void TeacherCommunicationHubPage::refreshPreview() { preview_->setText(message()); }

void TeacherCommunicationHubPage::selectGroup(const QString &groupId) {
  selectedGroupId_ = groupId;
  const auto group = selectedGroup();
  selectedStudentId_ = group && !group->students.isEmpty() ? group->students.first().id : QString();
  rebuildChoices();
  emit selectionChanged();
}

void TeacherCommunicationHubPage::selectStudent(const QString &studentId) {
  selectedStudentId_ = studentId;
  rebuildChoices();
  emit selectionChanged();
}

void TeacherCommunicationHubPage::setTemplate(CommunicationTemplateKind kind) {
  kind_ = kind;
  rebuildChoices();
  emit selectionChanged();
}

QCoro::Task<> TeacherCommunicationHubPage::sendWhatsApp() {
  const auto group = selectedGroup();
  const auto student = selectedStudent();
  if (!group || !student) co_return;
  QPointer<TeacherCommunicationHubPage> self(this);
  const QString text = message();
  QString phone = student->parentPhone.trimmed();
  // A missing number, or one that cannot open a chat, is asked for before anything is sent:
  // the dialog says what is wrong with the stored one.
  if (!WhatsAppLaunchHelper::parentNumber(phone).refusal.isEmpty()) {
    const std::optional<QString> answer = co_await editStudentPhoneDialog(group->id, student->id, true);
    if (!self || !answer) co_return;
    if (*answer == parent_message_phone_dialog::kShareOnly) {
      if (!WhatsAppLaunchHelper::openShareText(text) && self) SnackBar::show(kCannotOpen, SnackBarKind::error, 4000);
      co_return;
    }
    phone = *answer;
  }
  // The dialog hands back only a number that opens a chat; the chat goes to its digits.
  const WhatsAppLaunchHelper::ChatNumber number = WhatsAppLaunchHelper::parentNumber(phone);
  if (!number.refusal.isEmpty()) {
    SnackBar::show(number.refusal, SnackBarKind::error, 4000);
    co_return;
  }
  if (!WhatsAppLaunchHelper::openChat(text, number.digits) && self)
    SnackBar::show(kCannotOpen, SnackBarKind::error, 4000);
}

void TeacherCommunicationHubPage::copyMessage() {
  if (!selectedStudent()) return;
  Clipboard::setText(message());
  SnackBar::show(QStringLiteral(u"تم نسخ نص الرسالة جاهزاً للإرسال."), SnackBarKind::success, 4000);
}

QCoro::Task<std::optional<QString>> TeacherCommunicationHubPage::editStudentPhoneDialog(QString groupId,
                                                                                        QString studentId,
                                                                                        bool sendAfterSave) {
  QPointer<TeacherCommunicationHubPage> self(this);
  const auto group = selectedGroup();
  std::optional<GroupStudent> student;
  for (const TeacherGroup &g : groups_) {
    if (g.id != groupId) continue;
    if (const auto at = g.indexOfStudent(studentId)) student = g.students.at(*at);
  }
  if (!student) co_return std::nullopt;
  const std::optional<QString> answer = co_await parent_message_phone_dialog::ask(this, *student, sendAfterSave);
  if (!self || !answer || *answer == parent_message_phone_dialog::kShareOnly) co_return answer;
  for (const TeacherGroup &g : groups_) {
    if (g.id != groupId) continue;
    const auto at = g.indexOfStudent(studentId);
    if (!at) break;
    const TeacherGroup changed = withParentPhone(g, *at, *answer);
    std::optional<TeacherGroup> before = g;
    const TeacherGroupsSaveResult result = co_await TeacherGroupsService::saveGroupChange(std::move(before), changed);
    if (!self) co_return answer;
    groups_ = result.written ? result.groups : groups_;
    if (!result.written) {
      for (TeacherGroup &held : groups_) {
        if (held.id == groupId) held = changed;
      }
    }
    selectedGroupId_ = groupId;
    selectedStudentId_ = studentId;
    rebuildChoices();
    emit selectionChanged();
    break;
  }
  co_return answer;
}

#include "moc_parent_message_centre_page.cpp"
