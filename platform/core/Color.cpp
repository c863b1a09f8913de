#include "Color.h"

#include <QGuiApplication>
#include <QPalette>

namespace plat {

QColor ToQColor(TColor c) {
  if (IsSystemColor(c)) {
    const QPalette pal = QGuiApplication::palette();
    switch (std::uint32_t(c) & 0xFF) {
    case 0x01: case 0x0C: return pal.color(QPalette::Dark);                       // desktop, MDI workspace
    case 0x02: case 0x0D: return pal.color(QPalette::Highlight);                  // active caption, highlight
    case 0x05: return pal.color(QPalette::Base);                                  // window
    case 0x06: case 0x15: return pal.color(QPalette::Shadow);                     // frame, 3D dark shadow
    case 0x07: case 0x08: case 0x12: return pal.color(QPalette::Text);            // menu text, window text, button text
    case 0x09: case 0x0E: return pal.color(QPalette::HighlightedText);
    case 0x10: return pal.color(QPalette::Mid);                                   // button shadow
    case 0x11: return pal.color(QPalette::Disabled, QPalette::Text);              // grey text
    case 0x14: case 0x16: return pal.color(QPalette::Light);                      // button highlight, 3D light
    case 0x17: return pal.color(QPalette::ToolTipText);
    case 0x18: return pal.color(QPalette::ToolTipBase);
    default: return pal.color(QPalette::Button);                                  // button face and the rest
    }
  }
  return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

TColor FromQColor(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

} // namespace plat
