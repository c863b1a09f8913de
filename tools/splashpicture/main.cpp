// cwsplashpicture PICTURE OUT
// Reads the splash window's picture (any format Qt reads) and writes it to
// OUT as the program shows it: the 16 bytes "CWRGB32" and a zero, the width
// and the height (32-bit, little-endian), then the rows of 32-bit pixels
// 0xffRRGGBB in the machine's byte order, top row first, no padding.
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QtEndian>

#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: cwsplashpicture PICTURE OUT\n");
    return 2;
  }
  const QImage read(QString::fromLocal8Bit(argv[1]));
  if (read.isNull()) {
    std::fprintf(stderr, "cwsplashpicture: cannot read the picture %s\n", argv[1]);
    return 1;
  }
  const QImage image = read.convertToFormat(QImage::Format_RGB32);
  QByteArray out("CWRGB32", 8);
  quint32 size[2] = {qToLittleEndian(quint32(image.width())), qToLittleEndian(quint32(image.height()))};
  out.append(reinterpret_cast<const char*>(size), sizeof size);
  for (int y = 0; y < image.height(); ++y)
    out.append(reinterpret_cast<const char*>(image.constScanLine(y)), qsizetype(image.width()) * 4);
  QFile file(QString::fromLocal8Bit(argv[2]));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(out) != out.size() || !file.flush()) {
    std::fprintf(stderr, "cwsplashpicture: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
