// The revision studio's first tab: layout mode, colour theme, the teacher's branding on the
// sheet, which sections print and the font scale. Its controls show the page's sheet and hand
// every change to the page as a new sheet; the branding fields belong to the page.
#pragma once
#include <QList>
#include <QScrollArea>

#include "curriculum/unit_revision_sheet_model.h"

class ChoiceChips;
class QCheckBox;
class QLabel;
class QRadioButton;
class QSlider;
class UnitRevisionSheetPage;

class RevisionStudioSettingsTab : public QScrollArea {
  Q_OBJECT
 public:
  RevisionStudioSettingsTab(UnitRevisionSheetPage &page, QWidget *parent = nullptr);
  // Shows the sheet's choices without sending them back.
  void refresh(const UnitRevisionSheetModel &model);

  QCheckBox *sectionSwitch(int index) const { return switches_.value(index); }
  QSlider *fontScaleSlider() const { return slider_; }
  QLabel *fontScaleValue() const { return scaleValue_; }
  ChoiceChips *themeChips() const { return themes_; }
  QRadioButton *layoutTile(int index) const { return layouts_.value(index); }

  // The slider's text for a scale: 100% for 1.0.
  static QString scaleText(double scale);

 private:
  QWidget *buildLayoutCard();
  QWidget *buildThemeCard();
  QWidget *buildBrandingCard();
  QWidget *buildSectionsCard();
  void rebuild();

  UnitRevisionSheetPage &page_;
  QColor builtAccent_;
  QList<QRadioButton *> layouts_;
  ChoiceChips *themes_ = nullptr;
  QList<QCheckBox *> switches_;
  QSlider *slider_ = nullptr;
  QLabel *scaleValue_ = nullptr;
};
