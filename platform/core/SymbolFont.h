#pragma once
// The program's own symbol font "Vorn Symbols": the map and the section
// labels write well symbols, and the map its north arrows, as characters of
// it. The build makes the font file and puts it into "fonts" beside the
// program; the program makes it known to its text drawing at start, so no
// installation in the system is needed.
#include <QString>

namespace plat {

// The face name the well symbols and north arrows are written in.
QString SymbolFontFace(); // "Vorn Symbols"

// The font file beside the running program: "fonts/VornSymbols.ttf".
QString SymbolFontFile();

// Makes the font of the file known to the application's text drawing and
// tells whether the face is now available. A missing or unreadable file, or
// one without the face, is passed over quietly: text in the face then falls
// back to another face, as it would without the file. Asking again while the
// face is loaded does nothing.
bool LoadSymbolFont(const QString& file = SymbolFontFile());

} // namespace plat
