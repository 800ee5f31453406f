// The about dialog: the platform's name, what it is, its version, and the way to the policy.
#pragma once
#include <functional>

class QWidget;

class AboutDialog {
 public:
  // Returns at once; openPolicy runs after the dialog has closed, when "سياسة الخصوصية" was chosen.
  static void show(QWidget *parent, const std::function<void()> &openPolicy);
};
