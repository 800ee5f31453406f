// The frame of a teacher's page above its tabs, built from the page's state at each drawing:
// the cover band with the avatar, name, badges and bio, the notices for who is looking, the
// main buttons, the counters card and the tab pills.
#pragma once

class QWidget;
class QVBoxLayout;
class TeacherProfilePage;

namespace teacher_page_header {
// Adds every part of the frame, top to bottom, to the page's column.
void addFrame(TeacherProfilePage *page, QVBoxLayout *column);
QWidget *tabBar(TeacherProfilePage *page, QWidget *parent);
}  // namespace teacher_page_header
