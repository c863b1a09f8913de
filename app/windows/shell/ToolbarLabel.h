#pragma once
// The small caption at the start of a toolbar ("PRJ", "SEC" ...): drawn
// upright or turned by a quarter, and clickable.
#include <QLabel>

namespace shell {

class TToolbarLabel : public QLabel {
  Q_OBJECT
public:
  explicit TToolbarLabel(const QString& text, QWidget* parent = nullptr);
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
};

} // namespace shell
