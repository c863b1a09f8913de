#pragma once
// Colour values as the stored data and the records carry them: 32-bit
// 0x00BBGGRR, or a system colour 0x800000nn (clWindow and friends) that is
// resolved against the current palette when something is drawn.
#include <QColor>
#include <cstdint>

using TColor = std::int32_t;

namespace plat {

constexpr TColor RGB(int r, int g, int b) { return TColor((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16)); }
constexpr int GetRValue(TColor c) { return c & 0xFF; }
constexpr int GetGValue(TColor c) { return (c >> 8) & 0xFF; }
constexpr int GetBValue(TColor c) { return (c >> 16) & 0xFF; }
constexpr bool IsSystemColor(TColor c) { return (std::uint32_t(c) & 0xFF000000u) == 0x80000000u; }

// The real colour of a value; system colours resolve through the palette.
QColor ToQColor(TColor c);
// The 0x00BBGGRR value of a colour (alpha dropped).
TColor FromQColor(const QColor& c);

} // namespace plat

// The named colours of the class library.
constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;
// System colours (0x80000000 | COLOR_xxx index).
constexpr TColor clScrollBar = TColor(0x80000000u);
constexpr TColor clBackground = TColor(0x80000001u);
constexpr TColor clActiveCaption = TColor(0x80000002u);
constexpr TColor clInactiveCaption = TColor(0x80000003u);
constexpr TColor clMenu = TColor(0x80000004u);
constexpr TColor clWindow = TColor(0x80000005u);
constexpr TColor clWindowFrame = TColor(0x80000006u);
constexpr TColor clMenuText = TColor(0x80000007u);
constexpr TColor clWindowText = TColor(0x80000008u);
constexpr TColor clCaptionText = TColor(0x80000009u);
constexpr TColor clActiveBorder = TColor(0x8000000Au);
constexpr TColor clInactiveBorder = TColor(0x8000000Bu);
constexpr TColor clAppWorkSpace = TColor(0x8000000Cu);
constexpr TColor clHighlight = TColor(0x8000000Du);
constexpr TColor clHighlightText = TColor(0x8000000Eu);
constexpr TColor clBtnFace = TColor(0x8000000Fu);
constexpr TColor clBtnShadow = TColor(0x80000010u);
constexpr TColor clGrayText = TColor(0x80000011u);
constexpr TColor clBtnText = TColor(0x80000012u);
constexpr TColor clInactiveCaptionText = TColor(0x80000013u);
constexpr TColor clBtnHighlight = TColor(0x80000014u);
constexpr TColor cl3DDkShadow = TColor(0x80000015u);
constexpr TColor cl3DLight = TColor(0x80000016u);
constexpr TColor clInfoText = TColor(0x80000017u);
constexpr TColor clInfoBk = TColor(0x80000018u);
