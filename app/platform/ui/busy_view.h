// The page body shown while a page's data loads: an endless bar in the middle of the page.
#pragma once

class QString;
class QWidget;

QWidget *busyView(const QString &objectName, QWidget *parent);
