#include "booking_screens/book_teacher_page.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "booking/booking_progress.h"
#include "booking/booking_request.h"
#include "booking/my_bookings.h"
#include "booking/student_booking_service.h"
#include "booking_screens/booking_details_sheet.h"
#include "booking_screens/booking_lookup_dialog.h"
#include "booking_screens/booking_teacher_card.h"
#include "booking_screens/pelvano_teacher_profile_page.h"
#include "platform/ui/empty_state.h"
#include "platform/ui/navigator.h"
#include "booking_screens/my_bookings_bar.h"
#include "booking_screens/payment_proof_sheet.h"
#include "booking_screens/quick_book_sheet.h"
#include "booking_screens/report_teacher_dialog.h"
#include "platform/cloud/auth.h"
#include "platform/cloud/cloud_app.h"
#include "platform/cloud/cloud_attempt.h"
#include "platform/cloud/cloud_error_text.h"
#include "platform/core/detached_task.h"
#include "platform/core/theme_accents.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/readable_accent.h"
#include "platform/ui/status_colors.h"
#include "platform/ui/choice_chips.h"
#include "platform/ui/clear_layout.h"
#include "platform/ui/dialog_helper.h"
#include "platform/ui/drag_scroll.h"
#include "platform/ui/field_icon.h"
#include "platform/ui/icons.h"
#include "platform/ui/page_app_bar.h"
#include "platform/ui/snack_bar.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/text_role.h"
#include "services/grade_preference_service.h"
#include "students/student_auth_service.h"
#include "platform/ui/style_role.h"
#include "booking_screens/booking_screens_log.h"

namespace {
const QString kTitle = QStringLiteral(u"احجز مع معلم إنجليزية");

// The account whose bookings the page shows: the one signed in (a guest's anonymous account
// counts as nobody), as the device's stores are kept.
QString signedInAccount() {
  const std::optional<CloudUser> user = Cloud::auth().signedInUser();
  return user ? user->uid : QString();
}

QString startingGrade() {
  const auto &student = StudentAuthService::currentStudentNotifier().value();
  QString title = student ? student->gradeTitle.trimmed() : QString();
  if (title.isEmpty()) {
    const auto &grade = GradePreferenceService::currentGradeNotifier().value();
    if (grade) title = grade->gradeTitle.trimmed();
  }
  return booking_teacher::gradeTitles().contains(title) ? title : QString();
}
}  // namespace

BookTeacherPage::BookTeacherPage(BookTeacherPageInputs inputs, QWidget *parent)
    : QWidget(parent), inputs_(std::move(inputs)) {
  setObjectName(QStringLiteral("bookTeacherPage"));
  setLayoutDirection(Qt::RightToLeft);
  filter_.grade = startingGrade();
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  if (inputs_.embedded) {
    auto *header = new CardFrame(this);
    header->setFill(CardFrame::fixed(fillUnder(Qt::white, QColor(ThemeAccents::emerald))));
    header->setTextColor([](const ThemeColors &c) { return c.onBrand; });
    auto *row = new QHBoxLayout(header);
    auto *titles = new QVBoxLayout;
    titles->addWidget(textLabel(kTitle, TextRole::title, header));
    titles->addWidget(textLabel(QStringLiteral(u"احجز حصص تدريس حية مباشرة (أونلاين أو بالسنتر) مع معلمين موثقين"),
                                TextRole::body, header, true));
    row->addLayout(titles, 1);
    refreshButton_ = new QToolButton(header);
    refreshButton_->setObjectName(QStringLiteral("bookingRefresh"));
    refreshButton_->setAutoRaise(true);
    AppTheme::follow(refreshButton_, [button = refreshButton_] {
      button->setIcon(Icons::icon(QStringLiteral("refresh"), AppTheme::current().onBrand, 22));
    });
    row->addWidget(refreshButton_);
    outer->addWidget(header);
  } else {
    auto *bar = new PageAppBar(kTitle, this);
    bar->setFill(QColor(ThemeAccents::emerald));
    refreshButton_ = bar->addIconAction(QStringLiteral("refresh"), QStringLiteral(u"تحديث القائمة"),
                                        QStringLiteral("bookingRefresh"));
    outer->addWidget(bar);
  }
  refreshButton_->setToolTip(QStringLiteral(u"تحديث القائمة"));
  connect(refreshButton_, &QToolButton::clicked, this, [this] { runDetached(reload()); });

  auto *scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto *content = new QWidget(scroll);
  auto *column = new QVBoxLayout(content);
  column->setContentsMargins(16, 12, 16, 16);
  column->addWidget(filterPanel());
  body_ = new QVBoxLayout;
  column->addLayout(body_);
  column->addStretch(1);
  scroll->setWidget(content);
  outer->addWidget(scroll, 1);
  // The list of teachers, pulled down past its top, is fetched again with the bookings.
  drag_scroll::setPullAction(scroll, [this] {
    if (listShown_ && !loading_) runDetached(reload());
  });
  rebuild();
  account_ = signedInAccount();
  Cloud::auth().authStateChanges(this, [this](const std::optional<CloudUser> &) {
    const QString now = signedInAccount();
    if (now == account_) return;
    // Another person on this computer: nothing of the last one's bookings stays on screen.
    account_ = now;
    myBookings_.clear();
    refreshing_ = false;
    rebuild();
    runDetached(loadAndRefreshMyBookings());
  });
  runDetached(loadBookingTeachers());
  runDetached(loadAndRefreshMyBookings());
  runDetached([](QPointer<BookTeacherPage> self) -> QCoro::Task<> {
    std::optional<platform_payment_settings::Settings> settings =
        co_await StudentBookingService::loadPlatformPayments();
    if (self && settings) self->platformPayments_ = std::move(*settings);
  }(this));
}

QWidget *BookTeacherPage::filterPanel() {
  auto *panel = new CardFrame(this);
  panel->setObjectName(QStringLiteral("bookingFilters"));
  auto *column = new QVBoxLayout(panel);
  search_ = new QLineEdit(panel);
  search_->setObjectName(QStringLiteral("bookingSearch"));
  search_->setPlaceholderText(QStringLiteral(u"ابحث باسم المعلم، المحافظة، السنتر أو المدرسة..."));
  search_->setClearButtonEnabled(true);
  addLeadingFieldIcon(search_, QStringLiteral("search"));
  connect(search_, &QLineEdit::textChanged, this, [this](const QString &text) {
    filter_.query = text.trimmed();
    rebuild();
  });
  column->addWidget(search_);
  auto *pickers = new QHBoxLayout;
  auto *gradeColumn = new QVBoxLayout;
  gradeColumn->addWidget(captionLabel(QStringLiteral(u"الصف الدراسي"), panel));
  grades_ = new QComboBox(panel);
  grades_->setObjectName(QStringLiteral("bookingGradeFilter"));
  grades_->addItem(QStringLiteral(u"كل الصفوف"), QString());
  for (const QString &title : booking_teacher::gradeTitles()) grades_->addItem(title, title);
  grades_->setCurrentIndex(std::max(0, grades_->findData(filter_.grade)));
  connect(grades_, &QComboBox::activated, this, [this](int index) {
    filter_.grade = grades_->itemData(index).toString();
    rebuild();
  });
  gradeColumn->addWidget(grades_);
  auto *placeColumn = new QVBoxLayout;
  placeColumn->addWidget(captionLabel(QStringLiteral(u"المحافظة"), panel));
  governorates_ = new QComboBox(panel);
  governorates_->setObjectName(QStringLiteral("bookingGovernorateFilter"));
  connect(governorates_, &QComboBox::activated, this, [this](int index) {
    filter_.governorate = governorates_->itemData(index).toString();
    rebuild();
  });
  placeColumn->addWidget(governorates_);
  pickers->addLayout(gradeColumn, 1);
  pickers->addLayout(placeColumn, 1);
  column->addLayout(pickers);
  const QStringList modeKeys = {QStringLiteral("all"), QStringLiteral("online"), QStringLiteral("in_person")};
  auto *modes = new ChoiceChips({QStringLiteral(u"الكل"), QStringLiteral(u"أونلاين"), QStringLiteral(u"حضوري / سنتر")},
                                ChoiceChips::Mode::single, panel);
  modes->setObjectName(QStringLiteral("bookingModes"));
  modes->fillWidthEqually();
  modes->setSelected({0});
  connect(modes, &ChoiceChips::selectionChanged, this, [this, modeKeys](const QList<int> &picked) {
    filter_.mode = picked.isEmpty() ? QStringLiteral("all") : modeKeys.value(picked.front());
    rebuild();
  });
  column->addWidget(modes);
  auto *sortRow = new QHBoxLayout;
  sortRow->addWidget(captionLabel(QStringLiteral(u"ترتيب:"), panel));
  const QStringList sortKeys = {QStringLiteral("recommended"), QStringLiteral("rating"), QStringLiteral("price_low")};
  auto *sorts = new ChoiceChips(
      {QStringLiteral(u"الأكثر ترشيحاً"), QStringLiteral(u"الأعلى تقييماً"), QStringLiteral(u"الأقل سعراً")},
      ChoiceChips::Mode::single, panel);
  sorts->setObjectName(QStringLiteral("bookingSorts"));
  sorts->setSelected({0});
  connect(sorts, &ChoiceChips::selectionChanged, this, [this, sortKeys](const QList<int> &picked) {
    filter_.sort = picked.isEmpty() ? QStringLiteral("recommended") : sortKeys.value(picked.front());
    rebuild();
  });
  sortRow->addWidget(sorts, 1);
  column->addLayout(sortRow);
  return panel;
}

QCoro::Task<> BookTeacherPage::reload() {
  // The directory and the bookings are read together; the reload ends when both have.
  QCoro::Task<> teachers = loadBookingTeachers();
  QCoro::Task<> bookings = loadAndRefreshMyBookings();
  co_await teachers;
  co_await bookings;
}

QCoro::Task<> BookTeacherPage::loadBookingTeachers() {
  const QPointer<BookTeacherPage> self(this);
  loading_ = true;
  error_.clear();
  rebuild();
  auto loaded = co_await cloud_attempt::run(lcBookingScreens(), StudentBookingService::loadBookingTeachers(),
                                            QStringLiteral("BookTeacherPage loadBookingTeachers"));
  if (!self) co_return;
  loading_ = false;
  if (loaded) {
    directory_ = std::move(*loaded.value);
  } else {
    error_ = QStringLiteral(u"تعذر تحميل قائمة المعلمين المتاحين للحجز حالياً: ") + loaded.failure;
  }
  rebuild();
}

std::function<void(const QList<MyBooking> &)> BookTeacherPage::mergedBookingsShower(quint64 generation) {
  // The merged list (the cloud's entries too) shows with the indicator while each is read.
  return [self = QPointer<BookTeacherPage>(this), generation](const QList<MyBooking> &merged) {
    if (!self || generation != self->bookingsGeneration_) return;
    self->myBookings_ = merged;
    self->refreshing_ = true;
    self->rebuild();
  };
}

QCoro::Task<> BookTeacherPage::loadAndRefreshMyBookings() {
  const QPointer<BookTeacherPage> self(this);
  const quint64 generation = ++bookingsGeneration_;
  const QList<MyBooking> local = my_bookings::loadLocal();
  if (!local.isEmpty()) {
    myBookings_ = local;
    refreshing_ = true;
    rebuild();
  }
  QList<MyBooking> fresh;
  try {
    fresh = co_await my_bookings::refresh(mergedBookingsShower(generation));
  } catch (...) {
    // Any failure alike: logged, and the bookings stored on this computer stay listed.
    cloud_error_text::forCurrentFailure(lcBookingScreens(), QStringLiteral("BookTeacherPage loadAndRefreshMyBookings"));
  }
  // A later load (another account signed in meanwhile, or a second refresh) decides the list.
  if (!self || generation != self->bookingsGeneration_) co_return;
  refreshing_ = false;
  if (!fresh.isEmpty()) myBookings_ = std::move(fresh);
  rebuild();
}

void BookTeacherPage::resetFilters() {
  filter_.grade.clear();
  filter_.governorate.clear();
  filter_.mode = QStringLiteral("all");
  grades_->setCurrentIndex(0);
  if (auto *modes = findChild<ChoiceChips *>(QStringLiteral("bookingModes"))) modes->setSelected({0});
  rebuild();
}

void BookTeacherPage::rebuild() {
  if (!body_) return;
  refreshButton_->setEnabled(!loading_);
  // The governorate choices come from the whole directory.
  const QString chosen = filter_.governorate;
  governorates_->clear();
  governorates_->addItem(QStringLiteral(u"كل المحافظات"), QString());
  for (const QString &g : booking_teacher::governorates(directory_)) governorates_->addItem(g, g);
  governorates_->setCurrentIndex(std::max(0, governorates_->findData(chosen)));

  clearLayout(body_);
  listShown_ = false;
  if (loading_) {
    auto *busy = new QProgressBar(this);
    busy->setRange(0, 0);
    busy->setTextVisible(false);
    busy->setObjectName(QStringLiteral("bookingLoading"));
    body_->addWidget(busy);
    return;
  }
  if (!error_.isEmpty()) {
    auto *message = readingSideLabel(error_, this);
    message->setObjectName(QStringLiteral("bookingLoadError"));
    setStyleRole(message, StyleRole::errorText);
    body_->addWidget(message);
    auto *retry = new QPushButton(QStringLiteral(u"إعادة المحاولة"), this);
    connect(retry, &QPushButton::clicked, this, [this] { runDetached(loadBookingTeachers()); });
    body_->addWidget(retry, 0, Qt::AlignHCenter);
    return;
  }
  const QList<BookingTeacherEntry> shown = booking_teacher::filtered(directory_, filter_);
  if (shown.isEmpty()) {
    auto *empty =
        new EmptyState(QStringLiteral("search"),
                       QStringLiteral(u"لا يوجد معلمون مفعّلون للحجز يطابقون هذه الفلاتر حالياً."), QString(), this);
    empty->setObjectName(QStringLiteral("bookingEmpty"));
    if (!filter_.grade.isEmpty() || !filter_.governorate.isEmpty() || filter_.mode != QLatin1String("all")) {
      QPushButton *reset =
          empty->addAction(QStringLiteral(u"إعادة ضبط الفلاتر"), QStringLiteral("bookingResetFilters"));
      connect(reset, &QPushButton::clicked, this, [this] { resetFilters(); });
    }
    body_->addWidget(empty);
    return;
  }
  listShown_ = true;
  const QPointer<BookTeacherPage> self(this);
  MyBookingsBarActions barActions;
  barActions.openDetails = [self](const MyBooking &b) {
    if (self) self->openDetails(b);
  };
  barActions.pay = [self](const MyBooking &b) {
    if (self) self->openPayment(b);
  };
  barActions.openPortal = [self](const MyBooking &b) {
    if (self) self->openPortal(b);
  };
  barActions.lookup = [self] {
    if (self) self->openLookup();
  };
  barActions.refresh = [self] {
    if (self) runDetached(self->loadAndRefreshMyBookings());
  };
  body_->addWidget(new MyBookingsBar(myBookings_, refreshing_, barActions, this));
  auto *count = textLabel(
      QStringLiteral(u"المعلمون المتاحون للحجز الآمن الآن (") + QString::number(shown.size()) + QLatin1Char(')'),
      TextRole::subtitle, this);
  count->setObjectName(QStringLiteral("bookingTeacherCount"));
  body_->addWidget(count);
  for (const BookingTeacherEntry &teacher : shown) {
    BookingTeacherCardActions actions;
    actions.book = [self, teacher](int index) {
      if (self) self->openQuickBookSheet(teacher, index);
    };
    actions.openProfile = [self, teacher] {
      if (self) self->openProfile(teacher);
    };
    body_->addWidget(new BookingTeacherCard(teacher, actions, this));
  }
}

void BookTeacherPage::openProfile(const BookingTeacherEntry &teacher) {
  Navigator *navigator = Navigator::root();
  if (!navigator) return;
  const QPointer<BookTeacherPage> self(this);
  PelvanoTeacherProfileInputs inputs;
  inputs.teacher = teacher;
  inputs.book = [self, teacher](int packageIndex, const QString &slot, QWidget *profile) {
    if (self) self->openQuickBookSheet(teacher, packageIndex, {}, slot, profile, true);
  };
  inputs.report = [self, teacher] {
    if (self) self->openReport(teacher);
  };
  inputs.openPortal = [self](const QString &slug) {
    if (self && self->inputs_.openAcademy) self->inputs_.openAcademy(slug, {});
  };
  navigator->push(new PelvanoTeacherProfilePage(std::move(inputs)));
}

void BookTeacherPage::openQuickBookSheet(const BookingTeacherEntry &teacher, int packageIndex,
                                         const QString &renewalCode, const QString &slot, QWidget *host,
                                         bool closeHostAfterSending) {
  QuickBookInputs inputs;
  inputs.teacher = teacher;
  inputs.initialPackageIndex = packageIndex;
  inputs.prefilledSlot = slot;
  inputs.renewalCode = renewalCode.trimmed();
  const auto &student = StudentAuthService::currentStudentNotifier().value();
  if (student) {
    inputs.studentName = student->displayName;
    inputs.parentPhone = student->parentPhone;
  }
  const QString studentGrade = student ? student->gradeTitle.trimmed() : QString();
  inputs.grade = !filter_.grade.isEmpty()                                ? filter_.grade
                 : booking_teacher::gradeTitles().contains(studentGrade) ? studentGrade
                                                                         : QStringLiteral(u"الصف الأول الإعدادي");
  // Only this account's own list is asked: another person's request on this computer is none of
  // its business.
  if (inputs.renewalCode.isEmpty()) inputs.openBooking = booking_progress::openBookingWith(myBookings_, teacher.uid);
  runDetached([](QPointer<BookTeacherPage> self, QPointer<QWidget> host, bool closeHost,
                 QuickBookInputs inputs) -> QCoro::Task<> {
    const bool followed = co_await QuickBookSheet::show(host ? host.data() : self.data(), std::move(inputs));
    if (followed && closeHost && host) {
      if (Navigator *navigator = Navigator::root(); navigator && navigator->current() == host) navigator->pop();
    }
    if (self) self->myBookings_ = my_bookings::loadLocal();
    if (self) self->rebuild();
  }(this, QPointer<QWidget>(host), closeHostAfterSending, std::move(inputs)));
}

void BookTeacherPage::openDetails(const MyBooking &booking) {
  runDetached([](QPointer<BookTeacherPage> self, MyBooking booking) -> QCoro::Task<> {
    const BookingDetailsAction action = co_await BookingDetailsSheet::show(self, booking);
    if (!self) co_return;
    switch (action) {
      case BookingDetailsAction::pay:
        self->openPayment(booking);
        break;
      case BookingDetailsAction::cancel:
        self->cancelBooking(booking);
        break;
      case BookingDetailsAction::openPortal:
        self->openPortal(booking);
        break;
      case BookingDetailsAction::renew:
        if (const BookingTeacherEntry *teacher = booking_teacher::find(self->directory_, booking.teacherUid))
          self->openQuickBookSheet(*teacher, 0, booking.issuedStudentCode);
        break;
      case BookingDetailsAction::none:
        break;
    }
  }(this, booking));
}

void BookTeacherPage::openPayment(const MyBooking &booking) {
  runDetached([](QPointer<BookTeacherPage> self, MyBooking booking) -> QCoro::Task<> {
    const std::optional<platform_payment_settings::Settings> settings =
        co_await StudentBookingService::loadPlatformPayments();
    if (!self) co_return;
    if (settings) self->platformPayments_ = *settings;
    co_await PaymentProofSheet::show(self, booking, self->platformPayments_);
    if (!self) co_return;
    self->myBookings_ = my_bookings::loadLocal();
    self->rebuild();
  }(this, booking));
}

void BookTeacherPage::cancelBooking(const MyBooking &booking) {
  const QString ref = booking.ref;
  if (ref.isEmpty() || booking.teacherUid.isEmpty()) return;
  runDetached([](QPointer<BookTeacherPage> self, MyBooking booking, QString ref) -> QCoro::Task<> {
    const bool yes =
        co_await DialogHelper::confirm(self, QStringLiteral(u"إلغاء طلب الحجز"),
                                       QStringLiteral(u"هل تريد إلغاء طلب الحجز (") + ref + QStringLiteral(u") لدى ") +
                                           booking.teacherName + QStringLiteral(u"؟ لن يتم خصم أي رسوم."),
                                       QStringLiteral(u"تأكيد الإلغاء"), true, QStringLiteral(u"تراجع"));
    if (!yes || !self) co_return;
    auto cancelled = co_await cloud_attempt::run(lcBookingScreens(), StudentBookingService::cancel(booking),
                                                 QStringLiteral("BookTeacherPage cancelBooking"));
    if (!self) co_return;
    if (!cancelled) {
      SnackBar::show(QStringLiteral(u"تعذر إلغاء الطلب حالياً: ") + cancelled.failure, SnackBarKind::error);
      co_return;
    }
    self->myBookings_ = std::move(*cancelled.value);
    self->rebuild();
    SnackBar::show(QStringLiteral(u"تم إلغاء طلب الحجز ") + ref + QStringLiteral(u" بنجاح."));
  }(this, booking, ref));
}

void BookTeacherPage::openPortal(const MyBooking &booking) {
  if (inputs_.openAcademy) inputs_.openAcademy(booking.slug, booking.issuedStudentCode);
}

void BookTeacherPage::openLookup() {
  QStringList uids;
  for (const BookingTeacherEntry &teacher : directory_) uids << teacher.uid;
  runDetached([](QPointer<BookTeacherPage> self, QStringList uids) -> QCoro::Task<> {
    const std::optional<MyBooking> found = co_await BookingLookupDialog::ask(self, std::move(uids));
    if (!self || !found) co_return;
    self->myBookings_ = my_bookings::loadLocal();
    self->rebuild();
  }(this, std::move(uids)));
}

void BookTeacherPage::openReport(const BookingTeacherEntry &teacher) {
  runDetached([](QPointer<BookTeacherPage> self, StudentBookingService::ReportedTeacher reported) -> QCoro::Task<> {
    co_await ReportTeacherDialog::ask(self, reported);
  }(this, {teacher.uid, teacher.name}));
}

#include "moc_book_teacher_page.cpp"
