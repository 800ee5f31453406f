// The desktop session asking the app to save before it ends (Qt's session manager): the queued
// writes reach the disk at once, rather than waiting on an event loop the session may stop.
#pragma once

class QGuiApplication;

void SaveWhenTheSessionEnds(QGuiApplication &application);
