// The content under a teacher page's tab bar: the wall of posts, the library notes with their
// grade filter, the photo gallery, the testimonials and the about tab. Built from the page's
// state at each drawing; lists are laid out in full inside the page's own scrolling.
#pragma once
#include <QString>

#include "platform/core/json_fwd.h"

class QWidget;
class TeacherProfilePage;

namespace teacher_page_tabs {
QWidget *selectedTab(TeacherProfilePage *page, QWidget *parent);

QWidget *wall(TeacherProfilePage *page, QWidget *parent);
QWidget *notes(TeacherProfilePage *page, QWidget *parent);
QWidget *gallery(TeacherProfilePage *page, QWidget *parent);
QWidget *testimonials(TeacherProfilePage *page, QWidget *parent);
QWidget *about(TeacherProfilePage *page, QWidget *parent);

}  // namespace teacher_page_tabs
