// Tells the user, once the window is up, that the settings file could not be read, so the app
// runs on its defaults, and which backend holds their data in this session. Nothing when the
// file was read or there is none.
#pragma once
#include <QCoroTask>
#include <QString>

class QWidget;

// The sentence for the user; empty when there is nothing to say.
QString settingsNoticeText();
QCoro::Task<> showSettingsNotice(QWidget *window);
