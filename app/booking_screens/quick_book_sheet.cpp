#include "booking_screens/quick_book_sheet.h"

#include "booking/booking_usage.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "booking/booking_follow_ups.h"
#include "booking/booking_request.h"
#include "booking/marketplace_text.h"
#include "booking/student_booking_service.h"
#include "platform/cloud/cloud_error_text.h"
#include "platform/core/clipboard.h"
#include "platform/core/detached_task.h"
#include "platform/core/theme_accents.h"
#include "platform/core/typed_phone.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/status_colors.h"
#include "platform/ui/choice_chips.h"
#include "platform/ui/clear_layout.h"
#include "platform/ui/divider.h"
#include "platform/ui/scroll_column.h"
#include "platform/ui/sheet_frame.h"
#include "platform/ui/snack_bar.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/text_role.h"
#include "teacher_accounts/whatsapp_launch_helper.h"
#include "teacher_accounts_ui/teacher_avatar_widget.h"
#include "platform/ui/style_role.h"
#include "booking_screens/booking_screens_log.h"
#include "platform/ui/typed_length.h"
#include "platform/core/text_limits.h"

QuickBookSheet::QuickBookSheet(QuickBookInputs inputs, QWidget *parent) : QWidget(parent), inputs_(std::move(inputs)) {
  setObjectName(QStringLiteral("quickBookSheet"));
  setLayoutDirection(Qt::RightToLeft);
  packages_ = booking_teacher::packages(inputs_.teacher);
  slots_ = booking_teacher::scheduleLabels(inputs_.teacher);
  selected_ = std::clamp(inputs_.initialPackageIndex, 0, int(packages_.size()) - 1);
  if (!inputs_.renewalCode.isEmpty()) inputs_.openBooking.reset();
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  const QString name = inputs_.teacher.name;
  auto *frame =
      new SheetFrame(inputs_.renewalCode.isEmpty() ? QStringLiteral(u"حجز حصة حية مع ") + name
                                                   : QStringLiteral(u"حجز حصص جديدة (") + name + QLatin1Char(')'),
                     QString(), this);
  auto *avatar = new TeacherAvatarWidget(inputs_.teacher.photoUrl, 22, false, frame);
  avatar->setObjectName(QStringLiteral("bookingTeacherAvatar"));
  frame->addLeadingWidget(avatar);
  frame->setSubtitle(QStringLiteral(u"حصص تدريس حية مباشرة (أونلاين أو بالسنتر) — الطلب مجاني حتى موافقة المعلم"));
  frame->addCloseButton();
  frame->setHeightShare(parent, 0.85);
  outer->addWidget(frame);
  column_ = frame->addScrollingBody();
  buildForm();
}

QCoro::Task<bool> QuickBookSheet::show(QWidget *host, QuickBookInputs inputs) {
  booking_usage::count(QStringLiteral("open_sheet"), inputs.teacher.slug);
  auto *sheet = new QuickBookSheet(std::move(inputs), host);
  const std::optional<bool> created = co_await BottomSheet::show<bool>(host, sheet);
  co_return created.value_or(false);
}

void QuickBookSheet::buildForm() {
  if (inputs_.openBooking) {
    auto *notice = new CardFrame(this);
    notice->setStatus(&StatusColors::warning);
    auto *row = new QVBoxLayout(notice);
    row->addWidget(
        readingSideLabel(QStringLiteral(u"لديك طلب حجز نشط بالفعل مع هذا المعلم (") + inputs_.openBooking->ref +
                             QStringLiteral(u"). يمكنك متابعته أو إلغائه من شريط «حجوزاتي» بدلاً من تكرار الطلب."),
                         notice));
    notice->setObjectName(QStringLiteral("openBookingNotice"));
    column_->addWidget(notice);
  }
  column_->addWidget(textLabel(QStringLiteral(u"اسم الطالب *"), TextRole::label, this));
  name_ = new QLineEdit(inputs_.studentName.trimmed(), this);
  name_->setObjectName(QStringLiteral("bookingStudentName"));
  typed_length::limit(name_, text_limits::kNameMaxChars, QStringLiteral(u"اسم الطالب"));
  name_->setPlaceholderText(QStringLiteral(u"اكتب اسم الطالب الثلاثي"));
  column_->addWidget(name_);

  auto *pair = new QHBoxLayout;
  auto *gradeColumn = new QVBoxLayout;
  gradeColumn->addWidget(textLabel(QStringLiteral(u"الصف الدراسي *"), TextRole::label, this));
  grade_ = new QComboBox(this);
  grade_->setObjectName(QStringLiteral("bookingGrade"));
  grade_->addItems(booking_teacher::gradeTitles());
  grade_->setCurrentText(inputs_.grade);
  gradeColumn->addWidget(grade_);
  auto *phoneColumn = new QVBoxLayout;
  phoneColumn->addWidget(textLabel(QStringLiteral(u"واتساب ولي الأمر *"), TextRole::label, this));
  phone_ = new QLineEdit(inputs_.parentPhone.trimmed(), this);
  phone_->setObjectName(QStringLiteral("bookingPhone"));
  phone_->setPlaceholderText(QStringLiteral("01xxxxxxxxx"));
  phone_->setLayoutDirection(Qt::LeftToRight);
  phone_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
  phoneColumn->addWidget(phone_);
  pair->addLayout(gradeColumn, 1);
  pair->addLayout(phoneColumn, 1);
  column_->addLayout(pair);

  slot_ = new QLineEdit(inputs_.prefilledSlot.trimmed(), this);
  if (!slots_.isEmpty()) {
    column_->addWidget(
        textLabel(QStringLiteral(u"اختر من مواعيد المعلم المتاحة (أو اكتب موعداً مخصصاً):"), TextRole::body, this, true));
    slotChips_ = new ChoiceChips(slots_, ChoiceChips::Mode::single, this);
    slotChips_->setObjectName(QStringLiteral("bookingSlotChips"));
    slotChips_->setSelected({int(slots_.indexOf(slot_->text().trimmed()))});
    connect(slotChips_, &ChoiceChips::selectionChanged, this, [this](const QList<int> &picked) {
      if (!picked.isEmpty()) slot_->setText(slots_.value(picked.front()));
    });
    column_->addWidget(slotChips_);
  }
  column_->addWidget(textLabel(QStringLiteral(u"الموعد المفضل (اختياري)"), TextRole::label, this));
  slot_->setObjectName(QStringLiteral("bookingSlot"));
  slot_->setPlaceholderText(QStringLiteral(u"مثال: السبت والثلاثاء الساعة 6 مساءً"));
  connect(slot_, &QLineEdit::textChanged, this, [this](const QString &text) {
    if (slotChips_) slotChips_->setSelected({int(slots_.indexOf(text.trimmed()))});
  });
  column_->addWidget(slot_);

  column_->addWidget(textLabel(QStringLiteral(u"اختر الباقة:"), TextRole::label, this));
  QStringList labels;
  for (const auto &package : packages_) labels << package.label;
  auto *packageChips = new ChoiceChips(labels, ChoiceChips::Mode::single, this);
  packageChips->setObjectName(QStringLiteral("bookingPackages"));
  packageChips->setSelected({selected_});
  connect(packageChips, &ChoiceChips::selectionChanged, this, [this](const QList<int> &picked) {
    if (!picked.isEmpty()) selected_ = picked.front();
    updateCost();
  });
  column_->addWidget(packageChips);

  auto *costBox = new CardFrame(this);
  costBox->setObjectName(QStringLiteral("bookingCostBox"));
  auto *costColumn = new QVBoxLayout(costBox);
  auto *costRows = new QWidget(costBox);
  costRows->setObjectName(QStringLiteral("bookingCost"));
  cost_ = new QVBoxLayout(costRows);
  cost_->setContentsMargins(0, 0, 0, 0);
  costColumn->addWidget(costRows);
  auto *note = readingSideLabel(
      QStringLiteral(
          u"حجز جلسات تدريس حية مباشرة مع معلم بشري (أونلاين أو بالسنتر) بموافقة ولي الأمر — لا تدفع أي مبلغ إلا بعد تأكيد المعلم للموعد."),
      costBox);
  setAccentText(note, QColor(ThemeAccents::emerald));
  costColumn->addWidget(note);
  column_->addWidget(costBox);

  error_ = new QLabel(this);
  error_->setObjectName(QStringLiteral("bookingError"));
  setStyleRole(error_, StyleRole::errorText);
  error_->setWordWrap(true);
  error_->hide();
  column_->addWidget(error_);

  send_ = new QPushButton(QStringLiteral(u"إرسال طلب الموعد للمعلم مجاناً"), this);
  send_->setObjectName(QStringLiteral("bookingSend"));
  send_->setMinimumHeight(44);
  applyAccentLook(send_, QColor(ThemeAccents::emerald), AccentLook::filled, QStringLiteral("check"));
  send_->setEnabled(!inputs_.openBooking);
  connect(send_, &QPushButton::clicked, this, [this] { send(); });
  column_->addWidget(send_);
  updateCost();
}

void QuickBookSheet::updateCost() {
  clearLayout(cost_);
  QWidget *box = cost_->parentWidget();
  const booking_request::Amounts a = booking_request::amountsFor(packages_.value(selected_).basePrice);
  if (a.basePriceEgp < 1) {
    cost_->addWidget(readingSideLabel(
        QStringLiteral(
            u"سيقوم المعلم عند قبول طلبك بتأكيد الموعد النهائي وتحديد التكلفة (أو تفعيلها كحصة تجريبية مجانية)."),
        box));
    return;
  }
  // One cost row: the label at the start, the amount at the end; the total's row larger and
  // heavier, its amount in green.
  const auto row = [this, box](const QString &objectName, const QString &label, int amount, bool bold) {
    auto *line = new QHBoxLayout;
    const TextRole role = bold ? TextRole::subtitle : TextRole::body;
    line->addWidget(textLabel(label, role, box, true), 1);
    QLabel *value = textLabel(booking_request::egpText(amount), role, box);
    value->setObjectName(objectName);
    if (bold) setAccentText(value, QColor(ThemeAccents::emerald));
    line->addWidget(value);
    cost_->addLayout(line);
  };
  row(QStringLiteral("bookingCostPrice"), QStringLiteral(u"قيمة الحصة / المجموعة الحية للمعلم"), a.basePriceEgp, false);
  row(QStringLiteral("bookingCostFee"), QStringLiteral(u"رسوم خدمة وتنسيق الحجز والموعد (14%)"), a.platformFeeEgp,
      false);
  cost_->addWidget(new Divider(box));
  row(QStringLiteral("bookingCostTotal"), QStringLiteral(u"الإجمالي بعد موافقة المعلم على الموعد"), a.totalEgp, true);
}

void QuickBookSheet::send() {
  if (submitting_) return;
  const QString name = name_->text().trimmed();
  QString phone = marketplace_text::toWesternDigits(phone_->text().trimmed());
  phone.remove(QRegularExpression(QStringLiteral("\\s")));
  const auto fail = [this](const QString &text) {
    error_->setText(text);
    error_->show();
  };
  if (name.size() < 3) return fail(QStringLiteral(u"يرجى كتابة اسم الطالب (3 أحرف على الأقل)."));
  // A stray letter is said as it is, rather than as a number of the wrong form.
  if (const QString refusal = typed_phone::refusalIfTyped(QStringLiteral(u"رقم واتساب ولي الأمر"), phone_->text());
      !refusal.isEmpty())
    return fail(refusal);
  if (!marketplace_text::isValidWhatsAppPhone(phone))
    return fail(QStringLiteral(u"يرجى إدخال رقم واتساب مصري صحيح مثل 010xxxxxxxx (أو رقم دولي صحيح)."));
  submitting_ = true;
  error_->hide();
  send_->setEnabled(false);
  send_->setText(QStringLiteral(u"جارٍ تسجيل طلب الموعد..."));
  const booking_teacher::Package package = packages_.value(selected_);
  booking_request::Creation creation;
  creation.teacherUid = inputs_.teacher.uid;
  creation.teacherSlug = inputs_.teacher.slug;
  creation.teacherName = inputs_.teacher.name;
  creation.studentName = name;
  creation.grade = grade_->currentText();
  creation.phone = phone;
  creation.packageLabel = inputs_.renewalCode.isEmpty() ? package.label
                                                        : QStringLiteral(u"تجديد (") + package.label +
                                                              QStringLiteral(u") — ") + inputs_.renewalCode;
  creation.preferredSlot = slot_->text().trimmed();
  creation.existingStudentCode = inputs_.renewalCode;
  creation.basePriceEgp = package.basePrice;
  sentName_ = name;
  sentGrade_ = creation.grade;
  runDetached([](QPointer<QuickBookSheet> self, booking_request::Creation creation) -> QCoro::Task<> {
    QString ref;
    QString failure;
    try {
      ref = co_await StudentBookingService::createRequest(creation);
      booking_usage::count(QStringLiteral("booking_submitted"), creation.teacherSlug);
    } catch (...) {
      // Any failure is told alike: logged, and the user reads its sentence.
      failure = cloud_error_text::forCurrentFailure(lcBookingScreens(), QStringLiteral("QuickBookSheet send"));
    }
    if (!self) co_return;
    self->submitting_ = false;
    if (ref.isEmpty()) {
      self->send_->setEnabled(true);
      self->send_->setText(QStringLiteral(u"إرسال طلب الموعد للمعلم مجاناً"));
      self->error_->setText(QStringLiteral(u"تعذر إرسال طلب الحجز حالياً: ") + failure);
      self->error_->show();
      co_return;
    }
    self->createdRef_ = ref;
    self->buildSuccess();
  }(this, creation));
}

void QuickBookSheet::buildSuccess() {
  clearLayout(column_);
  slotChips_ = nullptr;
  grade_ = nullptr;
  const QString ref = createdRef_;
  const QString name = inputs_.teacher.name;
  const booking_teacher::Package package = packages_.value(selected_);
  const booking_request::Amounts a = booking_request::amountsFor(package.basePrice);
  auto *mark = glyphLabel(QStringLiteral("✔"), 48, this);
  setAccentText(mark, QColor(ThemeAccents::emerald));
  column_->addWidget(mark);
  auto *title = textLabel(QStringLiteral(u"تم استلام طلب الحجز بنجاح!"), TextRole::title, this);
  title->setAlignment(Qt::AlignCenter);
  title->setObjectName(QStringLiteral("bookingSuccessTitle"));
  column_->addWidget(title);
  auto *refButton = new QPushButton(QStringLiteral(u"رقم الطلب: ") + ref + QStringLiteral("  ⧉"), this);
  refButton->setObjectName(QStringLiteral("bookingRefPill"));
  applyAccentLook(refButton, QColor(ThemeAccents::emerald), AccentLook::tinted);
  connect(refButton, &QPushButton::clicked, this, [ref] {
    Clipboard::setText(ref);
    SnackBar::show(QStringLiteral(u"تم نسخ رقم الحجز ") + ref);
  });
  column_->addWidget(refButton, 0, Qt::AlignHCenter);
  column_->addWidget(readingSideLabel(
      QStringLiteral(u"وصل طلب موعد الحصة الحية إلى ") + name +
          QStringLiteral(
              u". فور موافقة المعلم على الموعد سيظهر لولي الأمر زر «سداد رسوم الحصة الحية» في شريط «حجوزاتي» لتأكيد الموعد وإصدار رقم قيد الطالب في المجموعة (ST-xxxx)."),
      this));
  const QString whatsapp = inputs_.teacher.whatsapp;
  // The teacher's number is offered only when it can be read as written.
  const WhatsAppLaunchHelper::ChatNumber teacherNumber = WhatsAppLaunchHelper::teacherNumber(whatsapp);
  if (teacherNumber.refusal.isEmpty()) {
    auto *notify = new QPushButton(QStringLiteral(u"تنبيه المعلم برسالة واتساب سريعة (اختياري)"), this);
    notify->setObjectName(QStringLiteral("bookingNotifyTeacher"));
    applyAccentLook(notify, QColor(ThemeAccents::emerald), AccentLook::outlined);
    const QString message =
        booking_follow_ups::teacherNotice(ref, name, sentName_, sentGrade_, package.label, a.totalEgp);
    connect(notify, &QPushButton::clicked, this,
            [message, digits = teacherNumber.digits] { WhatsAppLaunchHelper::openChat(message, digits); });
    column_->addWidget(notify);
  }
  auto *follow = new QPushButton(QStringLiteral(u"متابعة حالة حجوزاتي"), this);
  follow->setObjectName(QStringLiteral("bookingFollow"));
  follow->setMinimumHeight(44);
  applyAccentLook(follow, QColor(ThemeAccents::emerald), AccentLook::filled);
  connect(follow, &QPushButton::clicked, this, [this] { BottomSheet::finish<bool>(this, true); });
  column_->addWidget(follow);
  column_->addStretch(1);
  // The form may have been scrolled to its send button: the result starts with its tick.
  scrollToTop(column_->parentWidget());
}

#include "moc_quick_book_sheet.cpp"
