/*
 * Lets a teacher edit or remove one student of a group, and returns the changed group without
 * storing it. edit() shows the form and waits; the form closes with an EditorResult saying save or
 * remove, and withSavedStudent() or withoutStudent() applies that to a copy of the group. Copying
 * the code and sending the link act straight from the open form and produce no result. The student
 * is named by position throughout, so the position must belong to the very group passed in.
 */
#include "teacher_groups_screens/student_editor_dialog.h"

#include <QDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/core/typed_phone.h"
#include "platform/ui/checked_field.h"
#include "platform/core/clipboard.h"
#include "platform/ui/checked_accent.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/choice_chips.h"
#include "platform/ui/dialog_helper.h"
#include "platform/ui/snack_bar.h"
#include "platform/ui/status_colors.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/text_role.h"
#include "platform/ui/typed_length.h"
#include "students/student_profile.h"
#include "teacher_accounts/whatsapp_launch_helper.h"
#include "teacher_groups/student_portal_link.h"
#include "platform/ui/style_role.h"

// How the dialog closed; named (not file-local) because the awaiting coroutine's frame holds it.
namespace student_editor_result {
// The choice must be read before the edit, because a removal carries an empty one.
enum class EditorChoice { save, remove };
struct EditorResult {
  EditorChoice choice = EditorChoice::save;
  StudentEdit edit;
};
}  // namespace student_editor_result
using student_editor_result::EditorChoice;
using student_editor_result::EditorResult;

namespace {
// A number with its country code and some spaces; anything longer is no telephone number.
constexpr qsizetype kParentPhoneMaxChars = 24;
}  // namespace

namespace {

// The chips in the order they show, with the stored fee status each one sets.
const QStringList &feeValues() {
  // The order is shared with the chip labels in buildFields() and the colours in tintFeeChips(),
  // all matched by index. Index 1 means "paid" in each, so a new status must go into all three at
  // the same place.
  static const QStringList values{QString(), QStringLiteral("paid"), QStringLiteral("due")};
  return values;
}

// Wrapping matters because the form's scroll area has no horizontal bar to reach the end of a long
// label.
QLabel *fieldLabel(const QString &text, QWidget *parent) {
  auto *label = new QLabel(text, parent);
  label->setWordWrap(true);
  return label;
}

// Works on its own copies and widgets and never changes the student. The only ways out with a
// result are the delete button and submit().
class StudentEditorForm : public QDialog {
 public:
  // The student is read only during construction. The code and link are fixed here, so later
  // typing in the name or phone box does not alter them.
  StudentEditorForm(const GroupStudent &student, QString teacherName, QWidget *parent)
      : QDialog(parent),
        storedName_(student.name),
        teacherName_(std::move(teacherName)),
        code_(student.fullStudentCode()),
        link_(student_portal_link::linkFor(student)),
        feeStatus_(student.feeStatus) {
    setObjectName(QStringLiteral("studentEditorDialog"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(QStringLiteral(u"تعديل بيانات الطالب وبوابته الخاصة"));
    setMinimumWidth(480);

    auto *outer = new QVBoxLayout(this);
    auto *heading = new QLabel(windowTitle(), this);
    heading->setObjectName(QStringLiteral("sheetTitle"));
    heading->setWordWrap(true);
    outer->addWidget(heading);

    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget(scroll);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    // The buttons built here use name_ and phone_, which buildFields() creates next. That is sound
    // because their handlers run on a click, after the constructor is done.
    buildCodeBox(layout, content);
    buildFields(student, layout, content);
    layout->addStretch(1);
    scroll->setWidget(content);
    // The stretch gives spare height to the fields, while the action buttons stay below the
    // scrolling part and in sight.
    outer->addWidget(scroll, 1);
    buildActions(outer);
    resize(520, 640);
  }

 private:
  void buildCodeBox(QVBoxLayout *layout, QWidget *content) {
    auto *box = new QWidget(content);
    setStyleRole(box, StyleRole::card);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(12, 8, 12, 8);
    row->addWidget(new QLabel(QStringLiteral(u"🪪"), box));
    row->addWidget(fieldLabel(QStringLiteral(u"كود دخول الطالب في تطبيقك:"), box), 1);
    auto *code = new QLabel(code_, box);
    code->setObjectName(QStringLiteral("studentCode"));
    // Keeps the code reading left to right inside a right-to-left dialog.
    code->setLayoutDirection(Qt::LeftToRight);
    code->setTextInteractionFlags(Qt::TextSelectableByMouse);
    setTextRole(code, TextRole::label);
    row->addWidget(code);
    auto *copy = new QPushButton(QStringLiteral(u"نسخ"), box);
    copy->setObjectName(QStringLiteral("studentCodeCopy"));
    setStyleRole(copy, StyleRole::text);
    connect(copy, &QPushButton::clicked, this, [this] { copyCode(); });
    row->addWidget(copy);
    layout->addWidget(box);

    // Without a link there is no send button, so sendLink() can count on having one. copyCode()
    // stays reachable and has to check for itself.
    if (link_.isEmpty()) return;
    auto *send = new QPushButton(QStringLiteral(u"إرسال رابط الدخول المباشر عبر واتساب"), content);
    send->setObjectName(QStringLiteral("studentLinkWhatsApp"));
    setStyleRole(send, StyleRole::success);
    connect(send, &QPushButton::clicked, this, [this] { sendLink(); });
    layout->addWidget(send);
  }

  void buildFields(const GroupStudent &student, QVBoxLayout *layout, QWidget *content) {
    layout->addWidget(fieldLabel(QStringLiteral(u"اسم الطالب *"), content));
    name_ = new QLineEdit(student.name, content);
    name_->setObjectName(QStringLiteral("studentName"));
    typed_length::limit(name_, kStudentNameMaxChars, QStringLiteral(u"اسم الطالب"));
    layout->addWidget(name_);

    layout->addWidget(fieldLabel(QStringLiteral(u"رقم واتساب ولي الأمر"), content));
    // A letter in the number is refused as it is typed: the app never guesses the number a
    // child's messages go to.
    phoneField_ = new CheckedField(
        // The number may be left empty, to be added later.
        [](const QString &text) { return typed_phone::refusalIfTyped(QStringLiteral(u"رقم واتساب ولي الأمر"), text); },
        student.parentPhone, content);
    // Puts the stored number through the check when the form opens, before anything is typed.
    phoneField_->checkNow();
    phone_ = phoneField_->edit();
    phone_->setObjectName(QStringLiteral("studentPhone"));
    phone_->setLayoutDirection(Qt::LeftToRight);
    phone_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    phone_->setPlaceholderText(QStringLiteral("01012345678"));
    typed_length::limit(phone_, kParentPhoneMaxChars, QStringLiteral(u"رقم واتساب ولي الأمر"));
    layout->addWidget(phoneField_);

    layout->addWidget(fieldLabel(QStringLiteral(u"ملاحظة خاصة للطالب وولي الأمر (تظهر في التطبيق)"), content));
    note_ = new QPlainTextEdit(student.teacherNote, content);
    note_->setObjectName(QStringLiteral("studentNote"));
    note_->setPlaceholderText(QStringLiteral(u"مثال: ممتاز في تسميع Unit 2، ركّز على القواعد"));
    // Room for two lines and 20 pixels around them: a line spacing of 18 gives 56. A longer note
    // scrolls inside the box.
    note_->setFixedHeight(QFontMetrics(note_->font()).lineSpacing() * 2 + 20);
    layout->addWidget(note_);

    layout->addWidget(captionLabel(QStringLiteral(u"حالة الاشتراك الشهري (اختياري):"), content));
    fees_ = new ChoiceChips({QStringLiteral(u"غير محدد"), QStringLiteral(u"مدفوع"), QStringLiteral(u"متبقي")},
                            ChoiceChips::Mode::single, content);
    fees_->setObjectName(QStringLiteral("studentFeeChips"));
    // A stored status the chips do not name ("exempt") selects none and is kept until one is tapped.
    if (const qsizetype shown = feeValues().indexOf(feeStatus_); shown >= 0)
      fees_->setSelected({static_cast<int>(shown)});
    // Connected after the stored status has been selected, so showing it does not count as a
    // choice. An empty selection leaves feeStatus_ at its last value; going back to unset takes a
    // tap on the first chip.
    connect(fees_, &ChoiceChips::selectionChanged, this, [this](const QList<int> &indexes) {
      if (!indexes.isEmpty()) feeStatus_ = feeValues().value(indexes.first());
      tintFeeChips();
    });
    // The accents depend on the dark or light theme, so the tinting is handed over as a callback
    // and not done just once.
    AppTheme::follow(this, [this] { tintFeeChips(); });
    layout->addWidget(fees_);
  }

  void buildActions(QVBoxLayout *outer) {
    auto *actions = new QHBoxLayout;
    auto *remove = new QPushButton(QStringLiteral(u"حذف الطالب"), this);
    remove->setObjectName(QStringLiteral("studentDelete"));
    setStyleRole(remove, StyleRole::danger);
    connect(remove, &QPushButton::clicked, this, [this] {
      // The edit is left empty, as a removal needs only the position that edit() already holds.
      DialogHelper::finish(this, EditorResult{EditorChoice::remove, {}});
    });
    actions->addWidget(remove);
    actions->addStretch(1);
    auto *cancel = new QPushButton(QStringLiteral(u"إلغاء"), this);
    cancel->setObjectName(QStringLiteral("studentCancel"));
    setStyleRole(cancel, StyleRole::text);
    // Closes without an EditorResult, so whatever was typed is dropped.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    actions->addWidget(cancel);
    auto *save = new QPushButton(QStringLiteral(u"حفظ"), this);
    save->setObjectName(QStringLiteral("studentSave"));
    // Enter in the name or phone box presses this button; in the note it starts a new line.
    save->setDefault(true);
    connect(save, &QPushButton::clicked, this, [this] { submit(); });
    actions->addWidget(save);
    outer->addLayout(actions);
  }

  // The paid and due chips take the success and warning colours when selected; the unset chip
  // keeps the kit's look.
  void tintFeeChips() {
    const StatusColors status = statusColors(AppTheme::isDark());
    const QColor accents[] = {QColor(), status.success.accent, status.warning.accent};
    // Bounded by the chips and by the three colours, so a fourth chip would stay untinted instead
    // of reading past the array. The first colour is invalid on purpose and is skipped.
    for (int i = 0; i < fees_->count() && i < 3; ++i) {
      if (accents[i].isValid()) setChipAccent(fees_->chip(i), accents[i]);
    }
  }

  // With a link the clipboard gets the link and the code together, without one the bare code. The
  // message on screen names only the code in both cases.
  void copyCode() {
    if (link_.isEmpty()) {
      Clipboard::setText(code_);
      SnackBar::show(QStringLiteral(u"تم نسخ كود الطالب (%1)").arg(code_));
      return;
    }
    Clipboard::setText(QStringLiteral(u"رابط تطبيقك الشخصي للمتابعة:\n") + link_ + QStringLiteral(u"\nكود الطالب: ") +
                       code_);
    SnackBar::show(QStringLiteral(u"تم نسخ رابط دخول الطالب المباشر (%1)").arg(code_));
  }

  // Sends to the number as typed, saved or not; nothing is stored and the dialog stays open.
  void sendLink() {
    // Reads the box directly and not through take(), so the saving path is not involved;
    // parentNumber() below decides whether the number will do.
    const QString phone = phone_->text().trimmed();
    if (phone.isEmpty()) {
      SnackBar::show(QStringLiteral(u"أدخل رقم واتساب ولي الأمر بالأسفل أولاً."));
      return;
    }
    const QString typedName = name_->text().trimmed();
    // The name being typed wins over the stored one, so a correction shows in the message before
    // it is saved. Clearing the box brings the stored name back.
    const QString message =
        StudentEditorDialog::linkMessage(teacherName_, typedName.isEmpty() ? storedName_ : typedName, link_, code_);
    const WhatsAppLaunchHelper::ChatNumber number = WhatsAppLaunchHelper::parentNumber(phone);
    // The refusal must be looked at before the digits are used; its text is shown to the teacher
    // as it is.
    if (!number.refusal.isEmpty()) {
      SnackBar::show(number.refusal, SnackBarKind::error);
      return;
    }
    // A true result ends the matter. Otherwise the message goes to the clipboard, so the teacher
    // can paste it by hand.
    if (WhatsAppLaunchHelper::openChat(message, number.digits)) return;
    Clipboard::setText(message);
    SnackBar::show(QStringLiteral(u"تعذر فتح واتساب؛ تم نسخ الرسالة للحافظة."));
  }

  // Each early return leaves the dialog open with everything typed still in place. The name must
  // hold more than spaces.
  void submit() {
    const QString name = name_->text().trimmed();
    if (name.isEmpty()) return;
    // No value means the number was not accepted. An empty number is a value and passes, so the
    // test must be on the optional and not on the text.
    const std::optional<QString> phone = phoneField_->take();
    if (!phone) return;
    // The fee status comes from feeStatus_ and not from the selected chip, which is how a status
    // without a chip survives a save.
    DialogHelper::finish(this,
                         EditorResult{EditorChoice::save, {name, *phone, note_->toPlainText().trimmed(), feeStatus_}});
  }

  QString storedName_;
  QString teacherName_;
  QString code_;
  QString link_;
  // Starts as the stored status and changes only when a chip is chosen.
  QString feeStatus_;
  // The widgets belong to their Qt parents; these pointers are just for reading them later and
  // stay null until buildFields() runs.
  QLineEdit *name_ = nullptr;
  CheckedField *phoneField_ = nullptr;
  QLineEdit *phone_ = nullptr;
  QPlainTextEdit *note_ = nullptr;
  ChoiceChips *fees_ = nullptr;
};

}  // namespace

// The group passed in is never altered. A position outside the list gives it back unchanged, so a
// caller cannot tell that case from an edit that changed nothing.
TeacherGroup StudentEditorDialog::withSavedStudent(const TeacherGroup &group, int position, const StudentEdit &edit) {
  if (position < 0 || position >= group.students.size()) return group;
  QList<GroupStudent> students = group.students;
  const GroupStudent &student = students[position];
  // copyWith() builds the whole new student before the assignment overwrites the one that the
  // reference points to. The code is taken from effectiveStudentCode() and not from the edit,
  // since the form shows it but offers no way to change it.
  students[position] = student.copyWith({.name = edit.name,
                                         .parentPhone = edit.parentPhone,
                                         .studentCode = student.effectiveStudentCode(),
                                         .teacherNote = edit.teacherNote,
                                         .feeStatus = edit.feeStatus});
  return group.copyWith({.students = std::move(students)});
}

// Students after the removed one move up a place: removing position 2 of five turns the old 3 into
// 2. Positions taken before the call must not be used with the result.
TeacherGroup StudentEditorDialog::withoutStudent(const TeacherGroup &group, int position) {
  if (position < 0 || position >= group.students.size()) return group;
  QList<GroupStudent> students = group.students;
  students.removeAt(position);
  return group.copyWith({.students = std::move(students)});
}

QString StudentEditorDialog::linkMessage(const QString &teacherName, const QString &studentName, const QString &link,
                                         const QString &code) {
  // Joined with + and not filled in with arg(), so a percent sign followed by a digit in a name or
  // link stays as it is.
  return QStringLiteral(u"السلام عليكم،\nهذا هو الرابط المباشر لتطبيق ") + teacherName +
         QStringLiteral(u" الخاص بالطالب/ة (") + studentName +
         QStringLiteral(u") لمتابعة الحضور والدرجات والاختبارات والألعاب والقاموس الناطق:\n") + link +
         QStringLiteral(u"\nكود الطالب: ") + code +
         QStringLiteral(
             u"\n\nاضغط على الرابط وسيتم تسجيل الدخول تلقائياً، ويمكنك تثبيت التطبيق على الشاشة الرئيسية لهاتفك.");
}

// The group and the teacher's name are taken by value because the coroutine outlives the call
// while the dialog is open, and references could be left dangling. The caller gets nullopt when
// there is nothing to apply, otherwise the whole changed group to store.
QCoro::Task<std::optional<TeacherGroup>> StudentEditorDialog::edit(QWidget *context, TeacherGroup group, int position,
                                                                   QString teacherName) {
  // Checked before the form is built, which reads the student at once. The group is this
  // coroutine's own copy, so the position still fits after the wait.
  if (position < 0 || position >= group.students.size()) co_return std::nullopt;
  // Turns null if the page is destroyed while the dialog is open, which the plain context pointer
  // would not show.
  QPointer<QWidget> page = context;
  const std::optional<EditorResult> result =
      co_await DialogHelper::ask<EditorResult>(new StudentEditorForm(group.students[position], teacherName, context));
  // A null context is allowed and is not mistaken for a destroyed page. If a real one has gone,
  // the result is dropped, even when the teacher pressed save.
  if (!result || (context && !page)) co_return std::nullopt;
  if (result->choice == EditorChoice::remove) co_return withoutStudent(group, position);
  co_return withSavedStudent(group, position, result->edit);
}
