// The booking screens' fixture: a bookable teacher (Mona, in Giza, with a schedule and two
// prices, one typed with its currency and one bare) and another (Karim, online only), a window of 1280 x 800 to open a
// screen in, and the helpers that find, click and photograph what it shows. Set BOOKING_SHOTS to a folder to keep
// pictures of the screens (BOOKING_SHOTS_DARK=1 in the dark theme).
#pragma once
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QGraphicsView>
#include <QWheelEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "booking/verified_reviews.h"
#include "booking/booking_request.h"
#include "booking/booking_usage.h"
#include "booking/my_bookings_store.h"
#include "booking/student_booking_service.h"
#include "booking/treasury_service.h"
#include "booking_screens/book_teacher_page.h"
#include "booking_screens/booking_photo_viewer.h"
#include "booking_screens/booking_picture_tile.h"
#include "booking_screens/profile_cover_band.h"
#include "booking_screens/payment_proof_sheet.h"
#include "booking_screens/pelvano_teacher_profile_page.h"
#include "booking_screens/platform_admin_treasury_page.h"
#include "booking_screens/teacher_bookings_page.h"
#include "booking/admin_pin.h"
#include "booking/platform_payment_settings.h"
#include "platform/core/clipboard.h"
#include "platform/core/clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/rating_stars.h"
#include "students/student_portal_code.h"
#include "teacher_accounts/platform_admin.h"
#include "platform/cloud/cloud_app.h"
#include "platform/ui/app_theme.h"
#include "support/cloud_outcome.h"
#include "support/cloud_seed.h"
#include "support/test_pictures.h"
#include "platform/cloud/files.h"
#include "platform/ui/snack_bar.h"
#include "support/test_root.h"
#include "support/waits.h"
#include "students/student_auth_service.h"
#include "teacher_accounts/teacher_auth_service.h"

// Signs up a teacher account, stores the profiles that pages read, and gives tests the steps to
// drive a page: open it in a window, find widgets by object name, click them and read back the
// stored result. The account's uid ties the parts together, as it is the id of the profile
// document and part of each request's path. Requests are created through the booking service as an
// anonymous guest, while later states are written straight into the stored document. A page has to
// be opened before anything is looked up, clicked or photographed, because those helpers go
// through the window.
inline const QString kPassword = QStringLiteral("secret1");

class BookingScreensTest : public PlatformTest {
 protected:
  void SetUp() override {
    // The theme is applied only when pictures are wanted, so an ordinary run leaves the
    // application's style alone.
    if (qEnvironmentVariableIsSet("BOOKING_SHOTS"))
      AppTheme::apply(*qApp, qEnvironmentVariable("BOOKING_SHOTS_DARK") == QLatin1String("1"));
    // Creating the account also signs it in, hence the sign-out that follows: each test starts
    // with nobody signed in.
    teacher_ = await(Cloud::auth().createUserWithEmailAndPassword(QStringLiteral("t@school.eg"), kPassword)).uid;
    await(Cloud::auth().signOut());
    seedDocument(
        QStringLiteral("teachers/") + teacher_,
        Json{{"displayName", "Mona Samir"},
             {"governorate", "الجيزة"},
             {"isVerified", true},
             {"reviewCount", 12},
             {"reviewStarsSum", 58},
             {"whatsapp", "01012345678"},
             {"centerSchedules", {{{"days", "السبت والثلاثاء"}, {"time", "6 مساءً"}, {"centerName", "سنتر النور"}}}},
             {"appConfig",
              {{"enabled", true},
               {"showBooking", true},
               {"sessionPriceOnline", "200 ج.م"},
               {"monthlyPriceCenter", "350"}}}});
    // This teacher has a profile document but no sign-in account.
    seedDocument(QStringLiteral("teachers/other"),
                 Json{{"displayName", "Karim Adel"},
                      {"governorate", "القاهرة"},
                      {"appConfig", {{"enabled", true}, {"showBooking", true}, {"teachingMode", "online"}}}});
  }
  void TearDown() override {
    // The navigator lets go of its root before the window is destroyed, so it cannot keep pointing
    // at a widget that went with it.
    Navigator::setRoot(nullptr);
    admin_pin::resetForTesting();
    Clock::resetForTesting();
    booking_usage::setCounter({});
    window_.reset();
    // The signed-in profiles are shared by the whole process and would carry over into the next
    // test. They are cleared after the window is gone, so no open page reacts to the change.
    TeacherAuthService::currentProfileNotifier().set(std::nullopt);
    StudentAuthService::currentStudentNotifier().set(std::nullopt);
    if (Cloud::auth().currentUser()) await(Cloud::auth().signOut());
  }
  // A guest's request to the seeded teacher, as the quick booking sends it.
  QString requestAsGuest(const QString &packageLabel) {
    // The guest stays signed in after this returns, so whatever follows runs as that student until
    // another sign-in.
    await(Cloud::auth().signInAnonymously());
    booking_request::Creation c;
    c.teacherUid = teacher_;
    c.teacherName = QStringLiteral("Mona Samir");
    c.studentName = QStringLiteral("Omar Adel");
    c.grade = QStringLiteral(u"الصف الأول الإعدادي");
    c.phone = QStringLiteral("01012345678");
    c.packageLabel = packageLabel;
    return await(StudentBookingService::createRequest(c));
  }
  template <typename Page>
  Page *open(Page *page) {
    // A second call destroys the earlier window together with its page, so pointers from the first
    // call become invalid.
    window_ = std::make_unique<QWidget>();
    window_->resize(1280, 800);
    auto *layout = new QVBoxLayout(window_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    // The layout makes the window the page's parent and so its owner; the page must therefore be
    // created with new and not deleted by the test.
    layout->addWidget(page);
    window_->show();
    settleUi();
    return page;
  }
  template <typename T = QWidget>
  QList<T *> visible(const QString &name) const {
    QList<T *> out;
    for (T *w : window_->findChildren<T *>(name))
      if (w->isVisible()) out.append(w);
    return out;
  }
  void click(const QString &name, int index = 0) {
    const auto buttons = visible<QAbstractButton>(name);
    // The index counts visible matches only: with two of them, 1 is accepted and 2 fails. A
    // failure leaves this helper but not the calling test, which runs on.
    ASSERT_GT(buttons.size(), index) << name.toStdString();
    buttons.at(index)->click();
    settleUi();
  }
  // On a real display the whole screen, with the dialogs open over the window.
  void shot(const QString &name) const {
    const QString folder = qEnvironmentVariable("BOOKING_SHOTS");
    if (folder.isEmpty()) return;
    settleUi();
    // Grabbing the window draws only that widget and its children, so dialogs, being windows of
    // their own, are absent from offscreen pictures.
    const QPixmap picture = QGuiApplication::platformName() == QLatin1String("offscreen")
                                ? window_->grab()
                                : window_->screen()->grabWindow(0);
    picture.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
  }
  // A request of the seeded teacher whose transfer waits for the treasury, with the receipt
  // picture its student stored.
  QString paidRequest() {
    QString ref = requestAsGuest(QStringLiteral(u"حصة أونلاين (200 ج.م)"));
    const QString receipt = StudentBookingService::receiptPath(teacher_, ref);
    // The receipt is stored while the priced request waits for its payment.
    Json doc = readAsOperator(booking_request::documentPath(teacher_, ref)).data;
    // The status is written directly, skipping the step that would price the request. The guest
    // from the request is still signed in and does the upload.
    doc["status"] = "awaiting_payment";
    seedDocument(booking_request::documentPath(teacher_, ref), doc);
    await(Cloud::files()
              .putBytes(receipt, StudentBookingService::asJpeg(pngBytes(QSize(300, 500), QColor(0x2E7D32))),
                        QStringLiteral("image/jpeg"))
              .result());
    doc["status"] = "payment_submitted";
    doc["paymentMethod"] = "instapay";
    doc["transferRef"] = "948271";
    // The download address can be asked for only once the file is stored, so the submitted state
    // is written in a second pass.
    doc["transferReceiptUrl"] = json::toStd(await(Cloud::files().downloadUrl(receipt)));
    seedDocument(booking_request::documentPath(teacher_, ref), doc);
    return ref;
  }
  // The account must use the shared password, and the uid must be the one belonging to the email,
  // since it is copied into the profile unchecked. For the seeded teacher, pass teacher_.
  void signInTeacher(const QString &email, const QString &uid) {
    if (Cloud::auth().currentUser()) await(Cloud::auth().signOut());
    await(Cloud::auth().signInWithEmailAndPassword(email, kPassword));
    TeacherProfile profile;
    profile.uid = uid;
    profile.displayName = QStringLiteral("Mona Samir");
    TeacherAuthService::currentProfileNotifier().set(profile);
  }
  QDialog *shownDialog(const QString &name) {
    QDialog *dialog = nullptr;
    // The lookup repeats because a dialog may appear some time after the click. The last result
    // stays in the variable, and visibility is tested again so that a timeout or a hidden dialog
    // gives null.
    eventually([&] { return (dialog = window_->findChild<QDialog *>(name)) && dialog->isVisible(); });
    return dialog && dialog->isVisible() ? dialog : nullptr;
  }
  QString storedStatus(const QString &ref) {
    // Reads as the operator, so the answer does not depend on who is signed in.
    return json::asText(readAsOperator(booking_request::documentPath(teacher_, ref)).data.value("status", Json()));
  }
  QString teacher_;
  std::unique_ptr<QWidget> window_;
};
