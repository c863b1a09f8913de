#pragma once
// The splash window shown while the program starts: borderless, on top,
// centred, 559 x 276, for about two seconds.
#include <QWidget>

#include <functional>

class QLabel;
class QTimer;

class TSplashForm : public QWidget {
  Q_OBJECT
public:
  explicit TSplashForm(int showMs = 2000, QWidget* parent = nullptr);
  bool SplashDone = false;
  // Shows the window, dispatches messages until the timer ends the wait,
  // then closes (and frees) the window. `meanwhile` runs once while the
  // window stands, after its first paint (at the latest before it closes):
  // work that shows nothing and that the program's start needs next.
  // A request to end the program (the window closed by the window manager,
  // or the terminate signal, see plat::TApplication::QuitRequested) ends the
  // wait at once (after `meanwhile`, should it be running): the result is
  // then false, and the program ends instead of going on with its start.
  bool ShowAndWait(const std::function<void()>& meanwhile = {});

  // The program's picture drawn at `size`: the About box's picture, and the
  // splash's should its stored picture be missing.
  static QPixmap SplashPicture(const QSize& size);
  // The splash's stored picture; null should it be missing or damaged.
  static QPixmap StoredPicture();

protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  QLabel* image_ = nullptr;
  QTimer* timer_ = nullptr;
  bool painted_ = false;
  bool closing_ = false;  // the window closes itself at the end of its wait
};

extern TSplashForm* SplashForm;
