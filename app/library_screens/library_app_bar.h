// The title bar of every full library page: a back arrow that leaves the page and its bold
// title; a page puts its own buttons at the row's end.
#pragma once
#include <QString>

class QHBoxLayout;
class QWidget;

struct LibraryAppBar {
  QWidget *bar;
  QHBoxLayout *row;
};

LibraryAppBar libraryAppBar(const QString &title, QWidget *parent);
