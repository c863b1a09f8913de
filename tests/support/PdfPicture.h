#pragma once
// A printed PDF as a picture: its first page rendered by pdftoppm
// (poppler-utils), so that a test judges the print from its pixels.
#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace cwtest {

// The first page of `pdf` rendered at `dpiX` x `dpiY` dots per inch into
// `stem`.png; a null image when it could not be.
inline QImage RenderPdf(const QString& pdf, double dpiX, double dpiY, const QString& stem) {
  QProcess render;
  render.start(QStringLiteral("pdftoppm"),
               {QStringLiteral("-rx"), QString::number(dpiX, 'f', 4), QStringLiteral("-ry"),
                QString::number(dpiY, 'f', 4), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, stem});
  if (!render.waitForFinished(120000) || render.exitCode() != 0) return QImage();
  return QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

} // namespace cwtest
