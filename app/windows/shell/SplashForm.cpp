#include "SplashForm.h"

#include "Application.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QResource>
#include <QScreen>
#include <QTimer>
#include <QtEndian>

#include <cstdint>
#include <cstring>

TSplashForm* SplashForm = nullptr;

QPixmap TSplashForm::StoredPicture() {
  // The build lays the picture out as the pixels shown (a 16-byte header:
  // "CWRGB32", a zero, width and height; then rows of 32-bit pixels) and
  // stores it uncompressed, so no image is decoded here.
  const QResource resource(QStringLiteral(":/splash/splash.rgb32"));
  if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression) return {};
  const uchar* data = resource.data();
  const qint64 length = resource.size();
  if (!data || length < 16 || std::memcmp(data, "CWRGB32", 8) != 0) return {};
  const qint64 width = qFromLittleEndian<quint32>(data + 8), height = qFromLittleEndian<quint32>(data + 12);
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384 || length != 16 + width * height * 4) return {};
  const uchar* pixels = data + 16;
  // The program's memory holds the resource for its whole run; a picture
  // over it needs 32-bit aligned rows, otherwise it gets a copy.
  QImage image(pixels, int(width), int(height), int(width * 4), QImage::Format_RGB32);
  if (reinterpret_cast<std::uintptr_t>(pixels) % 4 != 0) image = image.copy();
  return QPixmap::fromImage(image);
}

TSplashForm::TSplashForm(int showMs, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("SplashForm"));
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(559, 276);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("Panel1"));
  layout->addWidget(panel);
  auto* inner = new QHBoxLayout(panel);
  inner->setContentsMargins(0, 0, 0, 0);
  image_ = new QLabel(panel);
  image_->setObjectName(QStringLiteral("Image1"));
  image_->setAlignment(Qt::AlignCenter);
  image_->setScaledContents(true);
  // The picture is stored with the program: the splash shows before the
  // system's fonts are read (that takes longer than the rest of the start
  // up to here), so it draws no text of its own.
  const QPixmap stored = StoredPicture();
  image_->setPixmap(stored.isNull() ? SplashPicture(size()) : stored);
  inner->addWidget(image_);
  timer_ = new QTimer(this);
  timer_->setObjectName(QStringLiteral("Timer1"));
  timer_->setSingleShot(true);
  timer_->setInterval(showMs);
  connect(timer_, &QTimer::timeout, this, [this] { SplashDone = true; });
  timer_->start();
  if (QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

void TSplashForm::showEvent(QShowEvent* event) {
  SplashDone = false;
  QWidget::showEvent(event);
}

void TSplashForm::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  painted_ = true;
}

void TSplashForm::closeEvent(QCloseEvent* event) {
  // Closed from outside while it stands (the window manager's close): the
  // user asks to end the program. The window itself stays until its wait
  // ends, which it does at once: it goes only once nothing waits in it.
  if (!closing_) {
    plat::TApplication::RequestQuit();
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}

bool TSplashForm::ShowAndWait(const std::function<void()>& meanwhile) {
  bool due = bool(meanwhile);
  show();
  repaint();
  while (!SplashDone && !plat::TApplication::QuitRequested()) {
    if (due && painted_) {
      due = false;
      meanwhile();
      continue;
    }
    QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  const bool goOn = !plat::TApplication::QuitRequested();
  if (due && goOn) meanwhile();
  closing_ = true;
  close();
  return goOn;
}

QPixmap TSplashForm::SplashPicture(const QSize& size) {
  QPixmap pm(size);
  QPainter p(&pm);
  QLinearGradient sky(0, 0, 0, size.height());
  sky.setColorAt(0, QColor(0x1F, 0x3A, 0x68));
  sky.setColorAt(1, QColor(0x6B, 0x8F, 0xC4));
  p.fillRect(pm.rect(), sky);
  // A cross-section of three strata along the lower half.
  const int w = size.width(), h = size.height();
  const QColor strata[] = {QColor(0xC8, 0xA0, 0x64), QColor(0x9C, 0x6B, 0x3C), QColor(0x6E, 0x6E, 0x6E)};
  for (int i = 0; i < 3; ++i) {
    QPolygon band;
    const int top = h / 2 + i * h / 8;
    band << QPoint(0, top + 10 * (i % 2)) << QPoint(w / 3, top - 8) << QPoint(2 * w / 3, top + 12)
         << QPoint(w, top) << QPoint(w, h) << QPoint(0, h);
    p.setPen(Qt::black);
    p.setBrush(strata[i]);
    p.drawPolygon(band);
  }
  for (int x : {w / 5, w / 2, 4 * w / 5}) p.fillRect(x - 3, h / 2 - 20, 6, h / 2 + 20, Qt::white);
  QFont f(QStringLiteral("Arial"), 40, QFont::Bold);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(QRect(0, 20, w, h / 3), Qt::AlignCenter, QStringLiteral("Cordwane"));
  return pm;
}
