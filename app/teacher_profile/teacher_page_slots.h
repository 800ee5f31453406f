// The places on a teacher's page that the contact card and the testimonials fill: the about
// tab's contact and booking card, the quick WhatsApp contact, the claim request and the
// sheet in which a visitor writes a testimonial.
#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QString>

class QWidget;
class TeacherProfilePage;

namespace teacher_page_slots {
QWidget *contactAndBookingCard(TeacherProfilePage *page, QWidget *parent);
void launchWhatsApp(QWidget *context, const QString &number, const QString &teacherName);
void handleClaimTeacher(QPointer<TeacherProfilePage> page, const QString &teacherName);
QCoro::Task<> openAddTestimonialDialog(QPointer<TeacherProfilePage> page);
}  // namespace teacher_page_slots
