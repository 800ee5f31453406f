// The booking screens as a user drives them: the student finds a teacher by name and
// governorate, sends a quick booking and sees it pending in the bookings bar; the teacher's
// requests page accepts it with a price and shows the new state; the profile's pictures, the
// treasury's receipt and the wallet's payout button. Set BOOKING_SHOTS to a folder to
// keep pictures of the screens (BOOKING_SHOTS_DARK=1 in the dark theme).
#include "booking_screens_fixture.h"
#include "platform/cloud/cloud_rules.h"
#include "support/log_capture.h"
#include "support/picking_file_selector.h"
#include "support/pull_down.h"
#include "platform/core/platform_services.h"
#include "platform/ui/number_field.h"
#include "platform/core/detached_task.h"
#include <QFile>

namespace {

// Dismisses a dialog the moment its button turns busy: the user closes it while the store is
// still answering (this machine's store answers before the event loop runs again).
class DismissWhenBusy : public QObject {
 public:
  // Being a child of the dialog, the filter is deleted with it, so a caller can create it with new
  // and keep no pointer.
  DismissWhenBusy(QDialog *dialog, QAbstractButton *button) : QObject(dialog), dialog_(dialog) {
    button->installEventFilter(this);
  }
  // Qt delivers EnabledChange from inside setEnabled, so reject() runs while the button's own
  // click handler is still at work, before any answer from the store is handled. The isEnabled()
  // test leaves out the change back to enabled. Returning false lets the button receive the event
  // as usual.
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() == QEvent::EnabledChange && !static_cast<QWidget *>(watched)->isEnabled()) dialog_->reject();
    return false;
  }

 private:
  // Not owned: the dialog is this object's parent.
  QDialog *dialog_;
};

// Walks one booking from the directory to the bookings bar. Each step builds on the state left by
// the one before: the filter leaves one card, so "book now" means that teacher, and the request
// sent here is what blocks the second booking at the end.
TEST_F(BookingScreensTest, AStudentFindsTheTeacherBooksAndSeesItPending) {
  QStringList counted;
  // Action and slug are joined as "action/slug" and kept in order of arrival, so the comparison
  // near the end checks the sequence as well as the number of events.
  booking_usage::setCounter(
      [&](const QString &action, const QString &slug) { counted << action + QLatin1Char('/') + slug; });
  auto *page = open(new BookTeacherPage());
  // The checks from here on take front() of lists of widgets, which must not be empty, so a
  // directory that fails to load has to stop the test at once.
  ASSERT_TRUE(eventually([&] { return !page->isLoading() && page->directory().size() == 2; }));
  settleUi();
  EXPECT_EQ(visible(QStringLiteral("bookingTeacherCard")).size(), 2);
  // The prices as the teacher typed them, with no currency added to the bare one.
  for (QWidget *card : visible(QStringLiteral("bookingTeacherCard"))) {
    // The card is picked by its uid, so the check does not depend on the order in which the
    // directory lists the two teachers.
    if (card->property("teacherUid").toString() != teacher_) continue;
    // Label and price are one button text parted by a line break. The online price shows its
    // currency, while the group's 350 must stay bare.
    EXPECT_EQ(card->findChild<QAbstractButton *>(QStringLiteral("bookingOnlinePrice"))->text(),
              QStringLiteral(u"حصة أونلاين\n200 ج.م"));
    EXPECT_EQ(card->findChild<QAbstractButton *>(QStringLiteral("bookingGroupPrice"))->text(),
              QStringLiteral(u"اشتراك المجموعة\n350"));
  }
  shot(QStringLiteral("directory"));
  QWidget *track = visible(QStringLiteral("myBookingsTrack")).front();
  // The link's left edge is taken in the page's coordinates. In a right-to-left layout reading
  // starts at the right, so the edge must lie beyond the middle of the page.
  EXPECT_GT(track->mapTo(page, QPoint(0, 0)).x(), page->width() / 2) << "the look-up link sits where reading starts";

  visible<QLineEdit>(QStringLiteral("bookingSearch")).front()->setText(QStringLiteral(u"منى"));
  settleUi();
  EXPECT_EQ(visible(QStringLiteral("bookingTeacherCard")).size(), 0) << "the name is written in English";
  visible<QLineEdit>(QStringLiteral("bookingSearch")).front()->setText(QStringLiteral("mona"));
  settleUi();
  EXPECT_EQ(visible(QStringLiteral("bookingTeacherCard")).size(), 1);
  // The search is emptied first, so the single card that is left afterwards is the work of the
  // governorate filter alone.
  visible<QLineEdit>(QStringLiteral("bookingSearch")).front()->clear();
  QComboBox *places = visible<QComboBox>(QStringLiteral("bookingGovernorateFilter")).front();
  const int giza = places->findData(QStringLiteral(u"الجيزة"));
  // findData returns -1 for an entry it does not find, and the first entry, index 0, is not
  // accepted either: the governorate must be a later choice of its own.
  ASSERT_GT(giza, 0);
  places->setCurrentIndex(giza);
  // setCurrentIndex from code does not emit activated, which Qt keeps for a choice made by the
  // user, so the test emits it by hand after moving the index.
  emit places->activated(giza);
  settleUi();
  ASSERT_EQ(visible(QStringLiteral("bookingTeacherCard")).size(), 1);
  EXPECT_EQ(visible(QStringLiteral("bookingTeacherCard")).front()->property("teacherUid").toString(), teacher_);

  click(QStringLiteral("bookingBookNow"));
  ASSERT_TRUE(eventually([&] { return !visible(QStringLiteral("quickBookSheet")).isEmpty(); }));
  EXPECT_EQ(visible(QStringLiteral("bookingTeacherAvatar")).size(), 1) << "the teacher's picture heads the sheet";
  // The fee is 14 percent of the price: 200 gives 28, and together they make the 228 asked of the
  // student. The payout test uses the same ratio, 42 on 300.
  EXPECT_EQ(visible<QLabel>(QStringLiteral("bookingCostPrice")).front()->text(), QStringLiteral(u"200 ج.م"));
  EXPECT_EQ(visible<QLabel>(QStringLiteral("bookingCostFee")).front()->text(), QStringLiteral(u"28 ج.م"));
  EXPECT_EQ(visible<QLabel>(QStringLiteral("bookingCostTotal")).front()->text(), QStringLiteral(u"228 ج.م"));
  // Two letters fall one short of the minimum of three, while the phone is already acceptable, so
  // the refusal can only be about the name. The phone stays in its field for the second attempt.
  visible<QLineEdit>(QStringLiteral("bookingStudentName")).front()->setText(QStringLiteral("Om"));
  visible<QLineEdit>(QStringLiteral("bookingPhone")).front()->setText(QStringLiteral(u"٠١١ ١٢٣٤ ٥٦٧٨"));
  click(QStringLiteral("bookingSend"));
  EXPECT_EQ(visible<QLabel>(QStringLiteral("bookingError")).front()->text(),
            QStringLiteral(u"يرجى كتابة اسم الطالب (3 أحرف على الأقل)."));
  visible<QLineEdit>(QStringLiteral("bookingStudentName")).front()->setText(QStringLiteral("Omar Adel"));
  shot(QStringLiteral("quick-booking"));
  // Sent from the bottom of the form: the result still opens at its tick and title.
  QScrollArea *body = nullptr;
  // Climbs from the send button through its parents until one of them is a scroll area.
  // qobject_cast gives null for other widgets, and the loop also ends when there is no parent
  // left, which the assertion below catches.
  for (QWidget *at = visible(QStringLiteral("bookingSend")).front(); at && !body; at = at->parentWidget())
    body = qobject_cast<QScrollArea *>(at);
  ASSERT_NE(body, nullptr);
  body->verticalScrollBar()->setValue(body->verticalScrollBar()->maximum());
  // Without this the later check for position 0 would prove nothing: a form that fits the sheet
  // never leaves 0.
  ASSERT_GT(body->verticalScrollBar()->value(), 0) << "the form is taller than the sheet";
  click(QStringLiteral("bookingSend"));
  ASSERT_TRUE(eventually([&] { return !visible(QStringLiteral("bookingSuccessTitle")).isEmpty(); }));
  settleUi();
  // The same scroll area is still in use for the result, so its bar has to be brought back from
  // the bottom to the top.
  EXPECT_EQ(body->verticalScrollBar()->value(), 0);
  shot(QStringLiteral("booking-sent"));
  const QList<Json> mine = MyBookingsStore::loadLocal();
  ASSERT_EQ(mine.size(), 1);
  // The reference comes from the list kept on the device and leads to the stored document, so this
  // also shows that both sides agree on the reference.
  const Json stored =
      readAsOperator(booking_request::documentPath(teacher_, booking_request::text(mine.front(), "ref"))).data;
  // The number was typed in Arabic-Indic digits as three groups with spaces between them. The
  // stored form is eleven plain digits.
  EXPECT_EQ(stored.at("phone"), "01112345678") << "digits in ASCII, spaces gone";
  EXPECT_EQ(stored.at("totalEgp"), 228);
  const QString slug = QString::fromStdString(stored.at("teacherSlug").get<std::string>());
  // The whole list is compared, so the attempt refused for its short name must not have been
  // counted either.
  EXPECT_EQ(counted, QStringList({QStringLiteral("open_sheet/") + slug, QStringLiteral("booking_submitted/") + slug}))
      << "the usage figures count the sheet once and the sent request once";

  click(QStringLiteral("bookingFollow"));
  ASSERT_TRUE(eventually([&] {
    // Both conditions are tested in one pass: the sheet has to be gone and the row on show at the
    // same moment.
    return visible(QStringLiteral("quickBookSheet")).isEmpty() && !visible(QStringLiteral("myBookingRow")).isEmpty();
  }));
  EXPECT_EQ(visible<QLabel>(QStringLiteral("myBookingStatus")).front()->text(),
            QStringLiteral(u"بانتظار موافقة المعلم على الموعد"));
  shot(QStringLiteral("my-bookings"));

  // A second booking with the same teacher waits for the open one.
  click(QStringLiteral("bookingBookNow"));
  ASSERT_TRUE(eventually([&] { return !visible(QStringLiteral("openBookingNotice")).isEmpty(); }));
  // The button stays visible but disabled, so the sheet does open for a second booking and only
  // the sending is blocked.
  EXPECT_FALSE(visible<QAbstractButton>(QStringLiteral("bookingSend")).front()->isEnabled());
}

// Follows one enquiry through the accept dialog: first the refusals, which must leave the stored
// request pending, then a valid price, which moves it to awaiting payment, and last what the
// reloaded page shows.
TEST_F(BookingScreensTest, TheTeacherAcceptsWithAPriceAndTheCardFollows) {
  // The text of this enquiry names no price, which is why the accept dialog starts with the free
  // trial ticked.
  const QString ref = requestAsGuest(QStringLiteral(u"حصة تجريبية / استفسار عن المواعيد"));
  await(Cloud::auth().signOut());
  await(Cloud::auth().signInWithEmailAndPassword(QStringLiteral("t@school.eg"), kPassword));
  TeacherProfile profile;
  // The current profile carries the same uid as the account just signed in, so the page works for
  // the teacher to whom the request was sent.
  profile.uid = teacher_;
  profile.displayName = QStringLiteral("Mona Samir");
  TeacherAuthService::currentProfileNotifier().set(profile);

  auto *page = open(new TeacherBookingsAndWalletPage());
  ASSERT_TRUE(eventually([&] { return !page->isLoading() && page->bookings().size() == 1; }));
  settleUi();
  shot(QStringLiteral("teacher-requests"));
  click(QStringLiteral("teacherBookingAccept"));
  QDialog *dialog = nullptr;
  ASSERT_TRUE(eventually([&] {
    // The dialog is looked up anew on each pass, because it may not exist yet right after the
    // click, and the pointer found is kept for the steps that follow.
    return (dialog = window_->findChild<QDialog *>(QStringLiteral("acceptBookingDialog"))) && dialog->isVisible();
  }));
  auto *trial = dialog->findChild<QAbstractButton *>(QStringLiteral("acceptFreeTrial"));
  EXPECT_TRUE(trial->isChecked()) << "an enquiry without a price opens as a free trial";
  // Unticking the trial leaves neither a trial nor a price, so the confirm on the next line has to
  // be refused.
  trial->click();
  dialog->findChild<QAbstractButton *>(QStringLiteral("acceptConfirm"))->click();
  EXPECT_EQ(dialog->findChild<QLabel *>(QStringLiteral("acceptError"))->text(),
            QStringLiteral(u"يرجى إدخال قيمة الباقة بالجنيه، أو تفعيل خيار «حصة تجريبية مجانية»."));
  // A price that is not one stays in the field with its reason under it; nothing is sent.
  auto *price = dialog->findChild<QLineEdit *>(QStringLiteral("acceptPrice"));
  // One value is negative, the other is larger than a 32-bit integer can hold. Each has to be
  // refused under the field rather than clipped or wrapped into some other price.
  for (const QString &typed : {QStringLiteral("-50"), QStringLiteral("99999999999")}) {
    price->setText(typed);
    dialog->findChild<QAbstractButton *>(QStringLiteral("acceptConfirm"))->click();
    EXPECT_TRUE(dialog->isVisible()) << typed.toStdString();
    EXPECT_FALSE(dialog->findChild<NumberField *>()->shownRefusal().isEmpty()) << typed.toStdString();
    // The stored status is read on each round, since an open dialog alone would not prove that
    // nothing was sent. A missing status becomes a null value instead of an exception.
    EXPECT_EQ(json::asText(readAsOperator(booking_request::documentPath(teacher_, ref)).data.value("status", Json())),
              QStringLiteral("pending"));
  }
  price->setText(QStringLiteral("200"));
  const QString note = QStringLiteral(u"الحضور قبل الموعد بـ 10 دقائق\nرابط زوم يصلك قبل الحصة");
  // Two spaces are put before the note. The stored note must come back without them, but with the
  // line break in its middle intact.
  dialog->findChild<QPlainTextEdit *>(QStringLiteral("acceptNote"))->setPlainText(QStringLiteral("  ") + note);
  shot(QStringLiteral("accept-dialog"));
  // The sum follows the price typed: 200 and its fee of 28 make 228.
  EXPECT_TRUE(dialog->findChild<QLabel *>(QStringLiteral("acceptSums"))
                  ->text()
                  .contains(QStringLiteral(u"الإجمالي المطلوب من الطالب: 228 ج.م")));
  dialog->findChild<QAbstractButton *>(QStringLiteral("acceptConfirm"))->click();
  ASSERT_TRUE(eventually([&] {
    // Waits for the stored document rather than for the dialog, because the status there is what
    // the student's side goes by.
    return json::asText(readAsOperator(booking_request::documentPath(teacher_, ref)).data.value("status", Json())) ==
           QLatin1String("awaiting_payment");
  }));
  EXPECT_EQ(readAsOperator(booking_request::documentPath(teacher_, ref)).data.at("teacherAcceptNote"),
            json::toStd(note))
      << "a note of two lines, trimmed";
  // The dialog that offers the payment reminder closes ("إغلاق") without sending it.
  QString closeLabel;
  ASSERT_TRUE(eventually([&] {
    // The follow-up dialog is found as a visible one that is not the accept dialog, which may
    // still be among the window's children.
    for (QDialog *d : window_->findChildren<QDialog *>())
      if (d->isVisible() && d->objectName() != QLatin1String("acceptBookingDialog")) {
        shot(QStringLiteral("payment-requested"));
        // The label is copied before reject(), as the dialog need not exist once it is closed. It
        // is compared only after the wait has ended.
        closeLabel = d->findChild<QAbstractButton *>(QStringLiteral("cancelButton"))->text();
        d->reject();
        return true;
      }
    return false;
  }));
  EXPECT_EQ(closeLabel, QStringLiteral(u"إغلاق"));
  ASSERT_TRUE(eventually([&] { return !page->isLoading(); }));
  settleUi();
  const auto badges = visible<QLabel>(QStringLiteral("teacherBookingBadge"));
  ASSERT_EQ(badges.size(), 1);
  EXPECT_EQ(badges.front()->text(), QStringLiteral(u"بانتظار الدفع"));
  // The wallet counts the teacher's own 200, not the 228 the student pays, since the fee is not
  // the teacher's money.
  EXPECT_EQ(visible<QLabel>(QStringLiteral("walletUnderCollection")).front()->text(), QStringLiteral(u"200 ج.م"));
  shot(QStringLiteral("teacher-accepted"));
}

// Feeds the sheet one short field after another, checks that each refusal leaves the stored
// booking untouched, then sends the shortest values it accepts.
TEST_F(BookingScreensTest, ThePaymentSheetChecksItsFieldsAndSendsTheDigitsInAscii) {
  const QString ref = requestAsGuest(QStringLiteral("p"));
  const QString path = booking_request::documentPath(teacher_, ref);
  Json accepted = readAsOperator(path).data;
  // The document is put straight into awaiting_payment without going through the teacher's dialog.
  // A refused sheet must leave exactly this status behind.
  accepted["status"] = "awaiting_payment";
  accepted["totalEgp"] = 0;
  seedDocument(path, accepted);

  // The booking shown comes from the list on the device, not from the document seeded above. With
  // no price agreed, the amount is given in words instead of a figure.
  auto *sheet = open(new PaymentProofSheet(MyBooking::fromMap(MyBookingsStore::loadLocal().front()), {}));
  EXPECT_EQ(visible<QLabel>(QStringLiteral("paymentAmount")).front()->text(), QStringLiteral(u"حسب الاتفاق مع المعلم"));
  const auto type = [&](const char *field, const QString &text) {
    visible<QLineEdit>(QString::fromLatin1(field)).front()->setText(text);
  };
  // The rows probe the limits in the order the sheet checks them. Three digits of sender are
  // refused, with the empty reference not yet mentioned; four digits pass, and the reference of
  // two characters is refused next.
  const struct {
    QString sender, reference, message;
  } refused[] = {
      {QStringLiteral(u"٠١٢"), QString(), QStringLiteral(u"يرجى إدخال الرقم أو الحساب المحوَّل منه.")},
      {QStringLiteral(u"٠١٢٣"), QStringLiteral("12"), QStringLiteral(u"يرجى إدخال رقم العملية المرجعي للتحقق.")},
  };
  for (const auto &r : refused) {
    type("paymentSender", r.sender);
    type("paymentTransferRef", r.reference);
    click(QStringLiteral("paymentSend"));
    EXPECT_EQ(sheet->errorLabel()->text(), r.message);
    EXPECT_EQ(json::asText(readAsOperator(path).data.value("status", Json())), QStringLiteral("awaiting_payment"));
  }
  // Only the reference changes. The sender keeps the four digits of the last row, so one more
  // character in the reference is what lets the payment through.
  type("paymentTransferRef", QStringLiteral("123"));
  click(QStringLiteral("paymentSend"));
  ASSERT_TRUE(eventually([&] {
    return json::asText(readAsOperator(path).data.value("status", Json())) == QLatin1String("payment_submitted");
  }));
  const Json sent = readAsOperator(path).data;
  // The sender was typed as Arabic-Indic digits and is stored as plain ones, with its leading zero
  // kept because it is text and not a number.
  EXPECT_EQ(sent.at("senderPhoneOrIpa"), "0123");
  // The test chooses no method, so this is the one the sheet starts with.
  EXPECT_EQ(sent.at("paymentMethod"), "vodafone_cash");
  EXPECT_EQ(sent.at("transferReceiptUrl"), "") << "no receipt, no address";
}

// Offers the sheet an empty file and a PDF, both named .png, then a real picture. A file is judged
// by its content, so the name must not get the first two through.
TEST_F(BookingScreensTest, AReceiptThatIsNoPictureByItsBytesIsRefusedWithItsReason) {
  const auto selector = installPickingFileSelector();
  // Returns the path of the written file. EXPECT is used because a googletest ASSERT returns
  // without a value, which does not compile in a function that returns one.
  const auto write = [&](const QString &name, const QByteArray &bytes) {
    const QString path = writePickedFile(root_->path(), name, bytes);
    EXPECT_FALSE(path.isEmpty()) << name.toStdString();
    return path;
  };
  // Each row pairs a file with the part of the message that gives its reason: zero bytes for the
  // first, and for the second the PDF signature at its start.
  const struct {
    QString path, said;
  } refused[] = {{write(QStringLiteral("empty.png"), {}), QStringLiteral(u"فارغ (0 بايت)")},
                 {write(QStringLiteral("renamed.png"), "%PDF-1.7\n1 0 obj"), QStringLiteral(u"محتواه ملف PDF")}};
  const QString picture = write(QStringLiteral("receipt.png"), pngBytes(QSize(40, 60)));

  // Nothing is sent in this test, so the booking needs no more than a reference and a teacher.
  open(new PaymentProofSheet(MyBooking::fromMap(Json{{"ref", "BK-ABCDEF"}, {"teacherUid", "t"}}), {}));
  for (const auto &r : refused) {
    // The last message shown is remembered, so without the reset the second row's wait would end
    // at once on the message of the first.
    SnackBar::resetForTesting();
    // The answer is queued before the click, because the click is what opens the file selector
    // that takes it.
    selector->answers.push_back({r.path});
    click(QStringLiteral("paymentPickReceipt"));
    ASSERT_TRUE(eventually([] { return SnackBar::lastShown().has_value(); })) << r.path.toStdString();
    EXPECT_TRUE(SnackBar::lastShown()->text.contains(r.said)) << SnackBar::lastShown()->text.toStdString();
    // The sheet shows the pick button while it holds no receipt and the remove button once it
    // holds one, so these two tell whether a file was kept.
    EXPECT_TRUE(visible<QAbstractButton>(QStringLiteral("paymentPickReceipt")).size() == 1) << "no receipt is kept";
  }
  selector->answers.push_back({picture});
  click(QStringLiteral("paymentPickReceipt"));
  EXPECT_TRUE(eventually([&] { return visible<QAbstractButton>(QStringLiteral("paymentRemoveReceipt")).size() == 1; }))
      << "a picture is kept to be sent";
}

// Goes through the doors in order: a teacher without the mark sees no treasury button, a marked
// account sees it but must enter the second code, and only then can the transfer be confirmed.
TEST_F(BookingScreensTest, OnlyAnAdministratorReachesTheTreasuryThroughTheSecondCodeAndConfirmsTheTransfer) {
  const QString ref = paidRequest();
  // The teacher is no administrator: no way into the treasury.
  signInTeacher(QStringLiteral("t@school.eg"), teacher_);
  auto *navigator = open(new Navigator());
  // The navigator is made the root before a page is pushed. The treasury that the wallet opens is
  // later found through its current() page.
  Navigator::setRoot(navigator);
  auto *wallet = new TeacherBookingsAndWalletPage();
  navigator->push(wallet);
  ASSERT_TRUE(eventually([&] { return !wallet->isLoading(); }));
  settleUi();
  // Both the flag and the button are checked, since a page could know that the account is no
  // administrator and still show the way in.
  EXPECT_FALSE(wallet->isAdministrator());
  EXPECT_TRUE(visible(QStringLiteral("teacherBookingsTreasury")).isEmpty());

  // An account made administrator outside the app, with a second code set.
  const QString admin =
      await(Cloud::auth().createUserWithEmailAndPassword(QStringLiteral("admin@platform.eg"), kPassword)).uid;
  // The mark is an empty document: with no fields in it, its being there is what makes the account
  // an administrator.
  seedDocument(platform_admin::markPath(admin), Json::object());
  // The code is stored hashed, so the digits typed into the dialog are matched against the hash
  // and not against a readable code.
  seedDocument(platform_payment_settings::pinDocumentPath,
               Json{{"adminPinCode", json::toStd(admin_pin::hash(QStringLiteral("2468")))}});
  signInTeacher(QStringLiteral("admin@platform.eg"), admin);
  // The wallet opened for the teacher is loaded again rather than replaced, which shows that the
  // administrator's standing is read afresh on each load and not fixed when the page is built.
  runTask(wallet->loadAll());
  settleUi();
  ASSERT_TRUE(wallet->isAdministrator());
  shot(QStringLiteral("wallet-administrator"));
  QDateTime now = QDateTime::fromString(QStringLiteral("2026-12-16T10:00:00"), Qt::ISODate);
  // The clock reads the local variable by reference, so changing now moves the application's time
  // without a real wait.
  Clock::setNowForTesting([&now] { return now; });
  click(QStringLiteral("teacherBookingsTreasury"));
  QDialog *pin = shownDialog(QStringLiteral("adminPinDialog"));
  ASSERT_TRUE(pin);
  pin->findChild<QLineEdit *>(QStringLiteral("adminPinField"))->setText(QStringLiteral("1111"));
  pin->findChild<QAbstractButton *>(QStringLiteral("adminPinEnter"))->click();
  EXPECT_EQ(pin->findChild<QLabel *>(QStringLiteral("adminPinError"))->text(), QStringLiteral(u"الرمز غير صحيح"));
  // The test clock stands still by itself, so the two seconds between the wrong code and the right
  // one have to be added by hand.
  now = now.addSecs(2);
  pin->findChild<QLineEdit *>(QStringLiteral("adminPinField"))->setText(QStringLiteral("2468"));
  pin->findChild<QAbstractButton *>(QStringLiteral("adminPinEnter"))->click();
  PlatformAdminTreasuryPage *treasury = nullptr;
  ASSERT_TRUE(eventually([&] {
    // The cast gives null while another page is on top, so the wait covers both the opening of the
    // treasury and its first load.
    return (treasury = qobject_cast<PlatformAdminTreasuryPage *>(navigator->current())) && !treasury->isLoading();
  }));
  settleUi();
  ASSERT_EQ(visible(QStringLiteral("treasuryTransferCard")).size(), 1);
  // The optional stays empty until the treasury knows the answer. Waiting for a value comes first,
  // because the next line dereferences it.
  ASSERT_TRUE(eventually([&] { return treasury->isSecondCodeSet().has_value(); }));
  EXPECT_TRUE(*treasury->isSecondCodeSet());
  EXPECT_TRUE(treasury->findChild<QLabel *>(QStringLiteral("treasuryPinState"))
                  ->text()
                  .startsWith(QStringLiteral(u"✔ رمز التحقق الثاني مضبوط")));
  treasury->findChild<QTabWidget *>(QStringLiteral("treasuryTabs"))->setCurrentIndex(2);
  shot(QStringLiteral("treasury-settings"));
  // The first tab has to be in front again, as the lookups that follow find only widgets that are
  // on show.
  treasury->findChild<QTabWidget *>(QStringLiteral("treasuryTabs"))->setCurrentIndex(0);
  // The receipt is read from its stored path, which the store opens to the administrator, and
  // opens whole to zoom into.
  BookingPictureTile *receipt = visible<BookingPictureTile>(QStringLiteral("treasuryReceipt")).value(0);
  // value(0) gives null for an empty list, where front() would be undefined, so a missing receipt
  // ends the test here.
  ASSERT_TRUE(receipt);
  // Loading also ends when a picture turns out broken, hence the separate check that the state is
  // the shown one.
  ASSERT_TRUE(eventually([&] { return receipt->state() != BookingPictureTile::State::loading; }));
  EXPECT_EQ(receipt->state(), BookingPictureTile::State::shown);
  EXPECT_EQ(receipt->picture().size(), QSize(300, 500));
  shot(QStringLiteral("treasury"));
  QTest::mouseClick(receipt, Qt::LeftButton);
  BookingPhotoViewer *viewer = nullptr;
  ASSERT_TRUE(eventually([&] { return (viewer = window_->findChild<BookingPhotoViewer *>()) && viewer->isVisible(); }));
  // The viewer starts fitted to its window. Zooming in must go above the fitted scale, and the fit
  // button must return to exactly that scale.
  EXPECT_LT(viewer->scale(), 1.5);
  viewer->findChild<QAbstractButton *>(QStringLiteral("photoZoomIn"))->click();
  EXPECT_GT(viewer->scale(), viewer->fittedScale());
  viewer->findChild<QAbstractButton *>(QStringLiteral("photoFit"))->click();
  EXPECT_DOUBLE_EQ(viewer->scale(), viewer->fittedScale());
  viewer->findChild<QAbstractButton *>(QStringLiteral("photoClose"))->click();
  settleUi();
  click(QStringLiteral("treasuryConfirm"));
  QDialog *issued = shownDialog(QStringLiteral("treasuryCodeDialog"));
  ASSERT_TRUE(issued);
  // The code is made when the transfer is confirmed, so the test cannot know it beforehand. It
  // checks the form and then compares the clipboard and the message with what the dialog showed.
  const QString code = issued->findChild<QLabel *>(QStringLiteral("treasuryIssuedCode"))->text();
  EXPECT_TRUE(student_portal_code::isFull(code)) << code.toStdString();
  shot(QStringLiteral("treasury-code"));
  issued->findChild<QAbstractButton *>(QStringLiteral("treasuryCopyCode"))->click();
  EXPECT_EQ(Clipboard::text(), code) << "the code can go by any way, not only WhatsApp";
  EXPECT_EQ(SnackBar::lastShown()->text, QStringLiteral(u"تم نسخ الكود ") + code);
  // The approval is already stored while the dialog with the code is still open, so closing it is
  // not what completes the transfer.
  EXPECT_EQ(storedStatus(ref), QStringLiteral("approved"));
  EXPECT_TRUE(visible(QStringLiteral("treasuryTransferCard")).isEmpty());
  shot(QStringLiteral("treasury-confirmed"));
  issued->close();
}

// Opens the profile from the directory, reads its tabs, publishes reviews with two different codes
// and ends by booking from the profile. The navigator matters throughout: its current() page tells
// whether the profile is still open underneath.
TEST_F(BookingScreensTest, TheBrandedProfileShowsPackagesAndSchedulesAndTakesOneVerifiedReviewPerCode) {
  const QString code = QStringLiteral("ST-4821-K7QFM-2XD9P");
  // This entry and the confirmation below use the same documentId of the code, which ties the
  // registered student to the confirmed lesson.
  seedDocument(QStringLiteral("teachers/") + teacher_ + QStringLiteral("/student_portals/") +
                   student_portal_code::documentId(code),
               Json{{"name", "Omar Adel"}});
  // A lesson the platform confirmed, as the administrator's confirm records it.
  seedDocument(verified_reviews::confirmationPath(teacher_, student_portal_code::documentId(code)),
               Json{{"bookingRef", "BK-7QX2MD"}});
  auto *navigator = open(new Navigator());
  Navigator::setRoot(navigator);
  auto *page = new BookTeacherPage();
  navigator->push(page);
  ASSERT_TRUE(eventually([&] { return !page->isLoading() && page->directory().size() == 2; }));
  settleUi();
  for (QWidget *card : visible(QStringLiteral("bookingTeacherCard"))) {
    if (card->property("teacherUid").toString() == teacher_)
      card->findChild<QAbstractButton *>(QStringLiteral("bookingProfile"))->click();
  }
  PelvanoTeacherProfilePage *profile = nullptr;
  ASSERT_TRUE(eventually([&] {
    return (profile = qobject_cast<PelvanoTeacherProfilePage *>(navigator->current())) && !profile->isLoadingReviews();
  }));
  settleUi();
  // The starting price is the lower of the teacher's two, 200 online against 350 for the group.
  EXPECT_EQ(visible<QLabel>(QStringLiteral("profileStartingPrice")).front()->text(), QStringLiteral(u"200 ج.م"));
  // This rating is on show before the test publishes a review. The list of verified reviews is
  // counted apart from it and reaches just one after the first review.
  EXPECT_TRUE(visible<QLabel>(QStringLiteral("trustRatingValue")).front()->text().contains(QStringLiteral("4.8 (12)")));
  shot(QStringLiteral("profile"));
  click(QStringLiteral("profileTab1"));
  EXPECT_EQ(visible(QStringLiteral("profilePackageCard")).size(), 2) << "both modes";
  click(QStringLiteral("profileTab2"));
  EXPECT_EQ(visible(QStringLiteral("profileScheduleCard")).size(), 1);
  click(QStringLiteral("profileTab3"));
  shot(QStringLiteral("profile-reviews"));

  // Fills in the dialog, publishes and reports the outcome as text: empty when the dialog closed,
  // otherwise the error it shows. A dialog still open is dismissed, so the next call starts with a
  // fresh one.
  const auto review = [&](const QString &typed, int stars) {
    click(QStringLiteral("profileAddReview"));
    QDialog *dialog = shownDialog(QStringLiteral("verifiedReviewDialog"));
    // A text is returned here because an empty string would read as a published review.
    if (!dialog) return QString(QStringLiteral("no dialog"));
    dialog->findChild<QLineEdit *>(QStringLiteral("reviewCode"))->setText(typed);
    auto *starRow = dialog->findChild<RatingStars *>(QStringLiteral("reviewStars"));
    // Stars are counted from zero in starRect, so a rating of 4 clicks the middle of the star at
    // index 3.
    QTest::mouseClick(starRow, Qt::LeftButton, {}, starRow->starRect(stars - 1).center());
    // Publishing may close and delete the dialog together with its label, so both are held by
    // QPointer, which turns null by itself. The label is read only while the dialog is known to be
    // there.
    const QPointer<QLabel> error = dialog->findChild<QLabel *>(QStringLiteral("reviewError"));
    const QPointer<QDialog> open = dialog;
    dialog->findChild<QAbstractButton *>(QStringLiteral("reviewPublish"))->click();
    eventually([&] { return !open || !open->isVisible() || !error->isHidden(); });
    const bool stays = open && open->isVisible();
    QString said = stays ? error->text() : QString();
    if (stays) open->reject();
    settleUi();
    return said;
  };
  // The code is typed in small letters and with a space for the first dash, and still has to match
  // the registered one.
  EXPECT_EQ(review(QStringLiteral("st 4821-k7qfm-2xd9p"), 4), QString());
  ASSERT_TRUE(eventually([&] { return profile->reviews().size() == 1; }));
  settleUi();
  // A single review has its own wording instead of a number, and with just one review of four
  // stars the average is 4.0.
  EXPECT_EQ(visible<QLabel>(QStringLiteral("reviewsCount")).front()->text(), QStringLiteral(u"تقييم واحد موثّق"));
  EXPECT_EQ(visible<QLabel>(QStringLiteral("reviewsAverage")).front()->text(), QStringLiteral("4.0"));
  EXPECT_FALSE(review(code, 1).isEmpty()) << "a second review with the same code";
  // No portal was seeded for this code. The message repeats the code, so the student can compare
  // it with the one received.
  EXPECT_EQ(review(QStringLiteral("ST-1234-AAAAA-BBBBB"), 5),
            QStringLiteral(u"الكود (ST-1234-AAAAA-BBBBB) غير مسجّل لدى هذا المعلم."));
  // Neither refused attempt may have added to the list.
  EXPECT_EQ(profile->reviews().size(), 1);

  // A dialog dismissed while its review is being published: the review still counts, the list
  // reloads and the student is thanked.
  const QString second = QStringLiteral("ST-5930-QFM7K-P9DX2");
  // A second student is needed because the first code has already been used for its one review.
  seedDocument(QStringLiteral("teachers/") + teacher_ + QStringLiteral("/student_portals/") +
                   student_portal_code::documentId(second),
               Json{{"name", "Laila"}});
  // A lesson the platform confirmed, as the administrator's confirm records it.
  seedDocument(verified_reviews::confirmationPath(teacher_, student_portal_code::documentId(second)),
               Json{{"bookingRef", "BK-7QX2MF"}});
  // The wait below asks for any message at all, so one left from the reviews above must be cleared
  // first.
  SnackBar::resetForTesting();
  click(QStringLiteral("profileAddReview"));
  QDialog *dialog = shownDialog(QStringLiteral("verifiedReviewDialog"));
  ASSERT_TRUE(dialog);
  dialog->findChild<QLineEdit *>(QStringLiteral("reviewCode"))->setText(second);
  auto *publish = dialog->findChild<QAbstractButton *>(QStringLiteral("reviewPublish"));
  // Has to be in place before the click, because the button turns busy during that click.
  new DismissWhenBusy(dialog, publish);
  publish->click();
  ASSERT_TRUE(eventually([&] { return profile->reviews().size() == 2; }));
  ASSERT_TRUE(eventually([] { return SnackBar::lastShown().has_value(); }));
  EXPECT_EQ(SnackBar::lastShown()->text, QStringLiteral(u"شكراً لك! تم نشر تقييمك الموثّق بنجاح."));
  settleUi();
  shot(QStringLiteral("profile-reviewed"));

  // The booking sheet opens over the profile: closed unsent, the profile stays; a sent request
  // followed from its result closes the profile onto the booking page and its bookings bar.
  click(QStringLiteral("profileBookNow"));
  ASSERT_TRUE(eventually([&] { return !visible(QStringLiteral("quickBookSheet")).isEmpty(); }));
  EXPECT_EQ(navigator->current(), profile);
  click(QStringLiteral("sheetClose"));
  ASSERT_TRUE(eventually([&] { return visible(QStringLiteral("quickBookSheet")).isEmpty(); }));
  settleUi();
  EXPECT_EQ(navigator->current(), profile);
  click(QStringLiteral("profileBookNow"));
  // Waits for the name field rather than for the sheet, since the next line types into it.
  ASSERT_TRUE(eventually([&] { return !visible(QStringLiteral("bookingStudentName")).isEmpty(); }));
  visible<QLineEdit>(QStringLiteral("bookingStudentName")).front()->setText(QStringLiteral("Omar Adel"));
  visible<QLineEdit>(QStringLiteral("bookingPhone")).front()->setText(QStringLiteral("01112345678"));
  click(QStringLiteral("bookingSend"));
  ASSERT_TRUE(eventually([&] { return !visible(QStringLiteral("bookingSuccessTitle")).isEmpty(); }));
  EXPECT_EQ(navigator->current(), profile) << "the profile stays while the result is shown";
  click(QStringLiteral("bookingFollow"));
  // current() must be the very directory page pushed at the start, so the profile was closed and
  // no second directory was opened.
  ASSERT_TRUE(
      eventually([&] { return navigator->current() == page && !visible(QStringLiteral("myBookingRow")).isEmpty(); }));
}

// The profile's cover fills its band, the photo strip shows each photo (a grey tile for one
// that cannot be loaded), and a photo opens whole; a broken one opens nothing.
TEST_F(BookingScreensTest, TheProfilesCoverAndPhotosShowAndAPhotoOpensWhole) {
  // Packs a generated picture into a data address, so the cover and the good photo load without a
  // network or a file.
  const auto inlinePicture = [](QSize size, QColor fill) {
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(pngBytes(size, fill).toBase64());
  };
  // The stored document is read and written back with two fields changed, so the teacher stays
  // bookable and in the directory.
  Json teacher = readAsOperator(QStringLiteral("teachers/") + teacher_).data;
  teacher["coverUrl"] = json::toStd(inlinePicture(QSize(800, 240), QColor(0xAD1457)));
  teacher["photos"] = {json::toStd(inlinePicture(QSize(640, 480), QColor(0x1565C0))), "file:///nowhere/lesson.png"};
  seedDocument(QStringLiteral("teachers/") + teacher_, teacher);
  auto *navigator = open(new Navigator());
  Navigator::setRoot(navigator);
  auto *page = new BookTeacherPage();
  navigator->push(page);
  ASSERT_TRUE(eventually([&] { return !page->isLoading() && page->directory().size() == 2; }));
  settleUi();
  for (QWidget *card : visible(QStringLiteral("bookingTeacherCard"))) {
    if (card->property("teacherUid").toString() == teacher_)
      card->findChild<QAbstractButton *>(QStringLiteral("bookingProfile"))->click();
  }
  PelvanoTeacherProfilePage *profile = nullptr;
  ASSERT_TRUE(eventually([&] {
    return (profile = qobject_cast<PelvanoTeacherProfilePage *>(navigator->current())) && !profile->isLoadingReviews();
  }));
  ASSERT_TRUE(eventually([&] {
    // The band can be there before its picture is, so the wait asks for the cover itself.
    const auto bands = visible<ProfileCoverBand>(QStringLiteral("profileBand"));
    return !bands.isEmpty() && bands.front()->showsCover();
  }));
  QList<BookingPictureTile *> photos;
  ASSERT_TRUE(eventually([&] {
    photos = visible<BookingPictureTile>(QStringLiteral("profilePhoto"));
    // The size is tested first, so the two indexes are used only when both tiles exist. The good
    // photo and the broken one each have to finish loading.
    return photos.size() == 2 && photos[0]->state() != BookingPictureTile::State::loading &&
           photos[1]->state() != BookingPictureTile::State::loading;
  }));
  EXPECT_EQ(photos[0]->state(), BookingPictureTile::State::shown);
  EXPECT_EQ(photos[1]->state(), BookingPictureTile::State::broken) << "outside the app's own files: never read";
  settleUi();
  shot(QStringLiteral("profile-photos"));
  // The broken photo is clicked first, while no viewer has been opened yet. After the good one,
  // finding a viewer would no longer tell which click had made it.
  QTest::mouseClick(photos[1], Qt::LeftButton);
  settleUi();
  EXPECT_FALSE(window_->findChild<BookingPhotoViewer *>()) << "a broken photo opens nothing";
  QTest::mouseClick(photos[0], Qt::LeftButton);
  BookingPhotoViewer *viewer = nullptr;
  ASSERT_TRUE(eventually([&] { return (viewer = window_->findChild<BookingPhotoViewer *>()) && viewer->isVisible(); }));
  const double fitted = viewer->fittedScale();
  // The picture is 640 pixels wide, so 640 times the fitted scale is its width on screen, which
  // may not exceed the view.
  EXPECT_LE(640 * fitted, viewer->findChild<QWidget *>(QStringLiteral("bookingPhotoView"))->width())
      << "the whole photo at first";
  // A delta of 240 is two wheel notches of 120 each. Each notch multiplies the scale by 1.25, so
  // the expected result is 1.5625 times the fitted scale.
  QWheelEvent wheel(QPointF(100, 100), QPointF(100, 100), QPoint(), QPoint(0, 240), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  // The event goes to the viewport, because that is where a graphics view receives its wheel
  // events.
  QApplication::sendEvent(viewer->findChild<QGraphicsView *>()->viewport(), &wheel);
  EXPECT_NEAR(viewer->scale(), fitted * 1.25 * 1.25, 1e-9) << "the wheel zooms";
  // Thirty doublings would go far beyond the limit, so the scale must stop at exactly 8.
  for (int i = 0; i < 30; ++i) viewer->zoomBy(2);
  EXPECT_DOUBLE_EQ(viewer->scale(), 8.0) << "up to eight times";
  viewer->reject();
  settleUi();
  EXPECT_EQ(navigator->current(), profile) << "the profile stays under the viewer";
}

// The wallet's payout button: a request the store takes is said with its reference and shows in
// the history; one the store refuses (the booking went into another request meanwhile) is said
// as a failure, and nothing shows as requested.
TEST_F(BookingScreensTest, TheWalletsPayoutButtonSaysWhatTheStoreDid) {
  const QString first = requestAsGuest(QStringLiteral(u"حصة أونلاين (300 ج.م)"));
  const QString second = requestAsGuest(QStringLiteral(u"حصة أونلاين (300 ج.م)"));
  for (const QString &ref : {first, second}) {
    // Puts each booking into the state of a paid and confirmed lesson not yet paid out, without
    // the payment steps. The amounts agree with each other: 300 and a fee of 42 make 342.
    Json doc = readAsOperator(booking_request::documentPath(teacher_, ref)).data;
    doc["status"] = "approved";
    doc["basePriceEgp"] = 300;
    doc["platformFeeEgp"] = 42;
    doc["totalEgp"] = 342;
    doc["payoutStatus"] = "unpaid";
    seedDocument(booking_request::documentPath(teacher_, ref), doc);
  }
  Json teacher = readAsOperator(QStringLiteral("teachers/") + teacher_).data;
  teacher["payoutMethod"] = "vodafone_cash";
  teacher["payoutAccount"] = "01098765432";
  seedDocument(QStringLiteral("teachers/") + teacher_, teacher);
  signInTeacher(QStringLiteral("t@school.eg"), teacher_);
  auto *wallet = open(new TeacherBookingsAndWalletPage());
  ASSERT_TRUE(eventually([&] { return !wallet->isLoading(); }));
  settleUi();
  // Two lessons of 300 give 600. The fees are left out, otherwise it would be 684.
  ASSERT_EQ(visible<QLabel>(QStringLiteral("walletAvailable")).front()->text(), booking_request::egpText(600));

  // Meanwhile both bookings went into a request from another device: the store has nothing left.
  for (const QString &ref : {first, second}) {
    // The wallet is not reloaded after this change, so it still offers 600 and an active button
    // while the store no longer agrees. That is how the click reaches the store and is refused
    // there.
    Json doc = readAsOperator(booking_request::documentPath(teacher_, ref)).data;
    doc["payoutStatus"] = "requested";
    seedDocument(booking_request::documentPath(teacher_, ref), doc);
  }
  SnackBar::resetForTesting();
  click(QStringLiteral("walletRequestPayout"));
  ASSERT_TRUE(eventually([&] { return SnackBar::lastShown().has_value(); }));
  EXPECT_EQ(SnackBar::lastShown()->kind, SnackBarKind::error);
  EXPECT_TRUE(SnackBar::lastShown()->text.startsWith(QStringLiteral(u"تعذر إرسال طلب السحب: ")))
      << SnackBar::lastShown()->text.toStdString();
  // The refusal is checked in the store as well: no request document may be left behind by the
  // failed attempt.
  EXPECT_TRUE(listAsOperator(QStringLiteral("teachers/") + teacher_ + QStringLiteral("/payout_requests")).isEmpty());
  settleUi();
  EXPECT_TRUE(visible(QStringLiteral("walletPayoutHistory")).isEmpty()) << "nothing shown as requested";
  EXPECT_TRUE(visible<QAbstractButton>(QStringLiteral("walletRequestPayout")).front()->isEnabled())
      << "the button comes back";

  // Once the bookings are free again the request goes through and is said with its reference.
  for (const QString &ref : {first, second}) {
    // Only the payout status is put back. Everything else in the documents stays as it was when
    // the wallet first counted them.
    Json doc = readAsOperator(booking_request::documentPath(teacher_, ref)).data;
    doc["payoutStatus"] = "unpaid";
    seedDocument(booking_request::documentPath(teacher_, ref), doc);
  }
  SnackBar::resetForTesting();
  click(QStringLiteral("walletRequestPayout"));
  ASSERT_TRUE(eventually([&] { return SnackBar::lastShown().has_value(); }));
  EXPECT_EQ(SnackBar::lastShown()->kind, SnackBarKind::success);
  const QList<DocumentSnapshot> payouts =
      listAsOperator(QStringLiteral("teachers/") + teacher_ + QStringLiteral("/payout_requests"));
  // Exactly one document, so the refused attempt did not turn up later as a second request.
  ASSERT_EQ(payouts.size(), 1);
  EXPECT_EQ(payouts.front().data.at("amountEgp"), 600);
  // The id of the stored document is the reference the teacher is told.
  EXPECT_TRUE(SnackBar::lastShown()->text.contains(payouts.front().id)) << "the reference is said";
  ASSERT_TRUE(
      eventually([&] { return !wallet->isLoading() && !visible(QStringLiteral("walletPayoutHistory")).isEmpty(); }));
  // Both bookings are now in the request, so the available sum is used up and the button must not
  // offer them again.
  EXPECT_FALSE(visible<QAbstractButton>(QStringLiteral("walletRequestPayout")).front()->isEnabled())
      << "nothing left to request";
  shot(QStringLiteral("wallet-requested"));
}

}  // namespace

// The page reads the requests, the payouts, the teacher's document and the platform's settings
// together: any of them refused fails the whole load, which shows the error with its retry (no
// figure stands at a default in place of what was not read), and the screens' category logs why.
TEST_F(BookingScreensTest, AnyWalletReadThatFailsFailsTheWholeLoad) {
  signInTeacher(QStringLiteral("t@school.eg"), teacher_);
  // Each row names one read and the test that picks it out. Requests and payouts are matched by
  // the end of their path, the other two by the whole path.
  const struct {
    const char *name;
    CloudCheck refuse;
  } reads[] = {
      {"requests", [](const RuleRequest &r) { return r.path.endsWith(QStringLiteral("/booking_requests")); }},
      {"payouts", [](const RuleRequest &r) { return r.path.endsWith(QStringLiteral("/payout_requests")); }},
      {"teacher", [this](const RuleRequest &r) { return r.path == QStringLiteral("teachers/") + teacher_; }},
      {"settings", [](const RuleRequest &r) { return r.path == QStringLiteral("app_config/platform_payments"); }},
  };
  for (const auto &read : reads) {
    SCOPED_TRACE(read.name);
    // The check returns true for what is allowed. Creating and updating always pass, and other
    // operations pass unless the row picks them, so one read fails at a time. It is set before the
    // page opens, because the page loads on opening.
    CloudRules::restrictForTesting([refuse = read.refuse](const RuleRequest &r) {
      return r.operation == RuleRequest::Operation::create || r.operation == RuleRequest::Operation::update ||
             !refuse(r);
    });
    // A new capture is started for each row before its page opens, so the single message expected
    // below belongs to that load.
    const LogCapture log;
    auto *wallet = open(new TeacherBookingsAndWalletPage());
    ASSERT_TRUE(eventually([&] { return !wallet->isLoading(); }));
    // Lifted only after the load has ended, so the failure is complete, and before the retry,
    // which must succeed.
    CloudRules::restrictForTesting({});
    settleUi();
    const QList<QLabel *> error = visible<QLabel>(QStringLiteral("teacherBookingsError"));
    ASSERT_EQ(error.size(), 1);
    EXPECT_TRUE(error.front()->text().contains(QStringLiteral(u"تعذر تحميل طلبات الحجز حالياً: ")))
        << error.front()->text().toStdString();
    // The wallet card must be missing altogether, as a card with zeros would look like a real
    // balance.
    EXPECT_TRUE(visible(QStringLiteral("teacherWalletCard")).isEmpty());
    const QList<LoggedMessage> screens = log.in(QStringLiteral("tarnavelo.booking_screens"));
    ASSERT_EQ(screens.size(), 1);
    EXPECT_TRUE(screens.front().text.startsWith(QStringLiteral("TeacherBookingsAndWalletPage loadAll error:")))
        << screens.front().text.toStdString();
    // Read again once nothing refuses: the wallet shows.
    click(QStringLiteral("teacherBookingsRetry"));
    ASSERT_TRUE(
        eventually([&] { return !wallet->isLoading() && !visible(QStringLiteral("teacherWalletCard")).isEmpty(); }));
  }
}

// Pulled down past its top, the teachers' directory and the teacher's requests are read again.
TEST_F(BookingScreensTest, PullingTheListsDownReadsThemAgain) {
  // Installed on the application before the lists are pulled, since the pull is a drag.
  drag_scroll::install(*qApp);
  auto *directory = open(new BookTeacherPage());
  ASSERT_TRUE(eventually([&] { return !directory->isLoading() && directory->directory().size() == 2; }));
  // Added after the first load has finished, so the count can go from 2 to 3 only by reading the
  // directory again. The two switches are on so that the new teacher is listed for booking.
  seedDocument(QStringLiteral("teachers/third"),
               Json{{"displayName", "Hoda Ali"}, {"appConfig", {{"enabled", true}, {"showBooking", true}}}});
  pullDown(visible(QStringLiteral("bookingTeacherName")).front());
  EXPECT_TRUE(eventually([&] { return !directory->isLoading() && directory->directory().size() == 3; }));

  const QString ref = requestAsGuest(QStringLiteral(u"حصة تجريبية / استفسار عن المواعيد"));
  signInTeacher(QStringLiteral("t@school.eg"), teacher_);
  auto *requests = open(new TeacherBookingsAndWalletPage());
  ASSERT_TRUE(eventually([&] { return !requests->isLoading() && requests->bookings().size() == 1; }));
  Json another = readAsOperator(booking_request::documentPath(teacher_, ref)).data;
  // Makes a second reference of the same length by changing the last character to Z, or to Y when
  // it is Z already. BK-7QX2MD, for example, becomes BK-7QX2MZ, so it can never equal the first.
  const QString secondRef =
      ref.left(ref.size() - 1) + (ref.endsWith(QLatin1Char('Z')) ? QLatin1Char('Y') : QLatin1Char('Z'));
  // The reference stands both in the path and inside the document, so the copy has to change it in
  // both places.
  another["ref"] = json::toStd(secondRef);
  seedDocument(booking_request::documentPath(teacher_, secondRef), another);
  pullDown(visible(QStringLiteral("teacherWalletCard")).front());
  // The copy was stored after the page had loaded, so a count of 2 proves that the pull read the
  // requests again.
  EXPECT_TRUE(eventually([&] { return !requests->isLoading() && requests->bookings().size() == 2; }));
}
