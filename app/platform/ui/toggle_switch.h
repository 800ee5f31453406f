// The app's one on/off switch (a feature turned on, notifications enabled): a rounded track with
// a knob that moves to the end side when it is on, in the theme's roles (or an accent) so that it
// reads in both modes. It is a check box underneath, so it is reached by Tab, pressed with Space,
// named for a screen reader and toggled as any check box is; its text, when it has one, sits
// beside the track.
#pragma once
#include <QCheckBox>

struct ThemeColors;

struct SwitchColors {
  QColor track;
  QColor trackEdge;
  QColor knob;
};

class ToggleSwitch : public QCheckBox {
  Q_OBJECT
 public:
  explicit ToggleSwitch(QWidget *parent = nullptr);
  explicit ToggleSwitch(const QString &text, QWidget *parent = nullptr);

  // The track's colour while on; the theme's primary when none is given.
  void setAccent(const QColor &accent);

  // What a switch paints with in a mode: a knob at 3:1 on its track, a track's edge at 3:1 on the
  // surface.
  static SwitchColors colors(const ThemeColors &theme, bool on, bool enabled, const QColor &accent = {});

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent *event) override;
  bool hitButton(const QPoint &pos) const override;

 private:
  QRect trackRect() const;
  QColor accent_;
};
