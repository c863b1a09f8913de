#pragma once
// The small caption at the start of a toolbar ("PRJ", "SEC" ...): drawn
// upright or turned by a quarter, and clickable.
#include <QLabel>

namespace shell {

class TToolbarLabel : public QLabel {
  Q_OBJECT
public:
  explicit TToolbarLabel(const QString& text, QWidget* parent = nullptr);
  // Loads the labels' bold font (its font engine) ahead of the first
  // toolbar, so that laying out the toolbars finds it ready.
  static void LoadFontAhead();
  void SetVertical(bool vertical);
  bool IsVertical() const { return vertical_; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

signals:
  void clicked();

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  bool vertical_ = false;
  // The upright size of the last text in the last font and resolution:
  // the toolbars' layouts ask for it many times.
  mutable QSize hint_;
  mutable QString hintText_;
  mutable QFont hintFont_;
  mutable int hintDpi_ = 0;
};

} // namespace shell
