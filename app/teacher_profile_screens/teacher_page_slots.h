// Where the page meets the contact card, the testimonials and the QR sheet: the about tab's
// contact and booking card built from the page's state, the quick WhatsApp contact, the claim
// request and the sheet in which a visitor writes a testimonial.
#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QString>

class QWidget;
class TeacherProfilePage;

namespace teacher_page_slots {
QWidget *contactAndBookingCard(TeacherProfilePage *page, QWidget *parent);
void launchWhatsApp(const QString &number, const QString &teacherName);
QCoro::Task<> handleClaimTeacher(QPointer<TeacherProfilePage> page);
QCoro::Task<> openAddTestimonialDialog(QPointer<TeacherProfilePage> page);
QCoro::Task<> openQrCardSheet(QPointer<TeacherProfilePage> page);
}  // namespace teacher_page_slots
