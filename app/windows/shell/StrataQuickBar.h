#pragma once
// The strata quickbar: a toolbar of the main window through which the user
// chooses a stratum of the active section and edits its top and bottom
// boundaries. It docks beside the work area like the other toolbars (it
// covers nothing, and its place is kept with theirs). Its state (0 to 13) is
// set by SetState; the main window forwards its buttons to the editor window.
#include <QHash>
#include <QToolBar>

class QComboBox;
class QTabWidget;
class QToolButton;

namespace shell {

class TToolbarLabel;

class TStrataQuickBar : public QToolBar {
  Q_OBJECT
public:
  explicit TStrataQuickBar(QWidget* parent = nullptr);

  // Applies one of the fourteen states; other values change nothing.
  void SetState(int state);

  QToolButton* Button(const QString& name) const { return buttons_.value(name); }
  QComboBox* StrataNames() const { return strataNames_; }
  QTabWidget* StrataPageControl() const { return pages_; }
  QWidget* EditSheet() const { return editSheet_; }
  QWidget* TopSheet() const { return topSheet_; }
  QWidget* BottomSheet() const { return bottomSheet_; }
  TToolbarLabel* QuickLabel() const { return label_; }
  // Whether a page's tab is shown.
  bool PageShown(QWidget* page) const;

  // The ten boundary buttons, the three previous-menu buttons and the four
  // done and cancel buttons, by name.
  static const QStringList& BoundaryButtons();
  static const QStringList& PrevMenuButtons();
  static const QStringList& DoneCancelButtons();

signals:
  // A button was clicked (by its component name).
  void buttonClicked(const QString& name);
  // The user chose another entry of StrataNames.
  void strataNamesChanged();

protected:
  // The keyboard focus stays within the quickbar when the page or the bar
  // that holds it is hidden (see KeepFocusFrom).
  bool eventFilter(QObject* watched, QEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  // A widget that is hidden or disabled with the focus inside passes the
  // focus to the next control of the main window, which can lie in a window
  // of the work area (the location map): that window would become the
  // active one in front of the section being edited. A page takes the focus
  // to its tab row instead; the bar as a whole lets it go.
  void KeepFocusFrom(QWidget* hidden);
  QToolButton* AddButton(QWidget* page, const char* name, const QString& text, const QString& hint);
  void ShowPages(bool edit, bool top, bool bottom);
  void DisableForBoundaryEdit();
  void EnableForStratumEdit();
  void SetEnabledAll(const QStringList& names, bool enabled);

  TToolbarLabel* label_ = nullptr;
  QTabWidget* pages_ = nullptr;
  QWidget* editSheet_ = nullptr;
  QWidget* topSheet_ = nullptr;
  QWidget* bottomSheet_ = nullptr;
  QComboBox* strataNames_ = nullptr;
  QHash<QString, QToolButton*> buttons_;
};

} // namespace shell
