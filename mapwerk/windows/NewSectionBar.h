#pragma once
#include <QToolBar>
#include <functional>

namespace mapwerk {

// The "New Section" toolbar: a toolbar of the map window, docked above or
// below the map so that it covers nothing. Closing it runs OnClose instead
// of closing it.
class TNewSectionBar : public QToolBar {
  Q_OBJECT
public:
  explicit TNewSectionBar(QWidget* parent = nullptr);
  std::function<void()> OnClose;

protected:
  void closeEvent(QCloseEvent* event) override;
};

} // namespace mapwerk
