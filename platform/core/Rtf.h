#pragma once
// Rich text as the stored data carries it: RTF written by rich-text editors.
// The reader turns it into a QTextDocument, the writer turns a document back
// into RTF, and RenderRichText lays a document out into a rectangle of any
// painter (screen bitmap, picture, printer, PDF) with its font sizes scaled.
//
// Units inside the documents these functions make and take:
// - font sizes are points (QTextCharFormat::fontPointSize), in half-point steps;
// - paragraph indents, spacings and tab positions are pixels at 96 dots per
//   inch (15 twips each), which is what an editor widget shows on a standard
//   screen; RenderRichText converts them to the target device.
#include <QString>
#include <QtGlobal>
#include <memory>

class QByteArray;
class QPainter;
class QRect;
class QTextDocument;

namespace plat {

// True when the data is RTF (after leading white space it starts with "{\rtf").
bool IsRtf(const QByteArray& data);

// The bytes of rich text that the program holds as a string (a paragraph's
// text, a stratum's description, a remark), as ReadRtf and RenderRichText
// take them. A stored text holds its bytes as the characters U+0000 to
// U+00FF. RTF that came from a text file in the Windows code page (an
// exchange file of a Windows installation) holds instead the characters
// that code page gave its 8-bit bytes: they become those bytes again, so
// the text reads as written in its code page; any other character of RTF
// becomes a Unicode escape (\uN). Plain text holding characters beyond
// U+00FF is handed on as UTF-8.
QByteArray RichTextBytes(const QString& text);

// Reads RTF, or plain text when the data is not RTF (UTF-8 when it is valid
// UTF-8, otherwise Windows-1252; line breaks start paragraphs). Malformed or
// hostile input never fails: whatever can be read is read.
std::unique_ptr<QTextDocument> ReadRtf(const QByteArray& data);
// The same, replacing the content of an existing document.
void ReadRtf(const QByteArray& data, QTextDocument& into);

// Rich text the forms take for editing: far more than anyone types into a
// paragraph text or a description. Reading megabytes into an editor, laying
// them out and writing them back would keep a form busy for long, so a
// stored text beyond this is left as it is stored and not edited.
inline constexpr qsizetype kMaxEditedRichText = 256 * 1024;
// Reads stored text into an editor's document as ReadRtf does. A text longer
// than kMaxEditedRichText, or one that could not be laid out in good time as
// it is written (a paragraph of more than 10000 characters or 1000 changes
// of format, more than 256 fonts or distinct formats), is not taken: the
// document is emptied, and the sentence that tells the user why is returned
// (empty when the text was read).
QString ReadRtfForEditing(const QByteArray& data, QTextDocument& into);

// Writes the document as RTF (font table, colour table, character runs,
// paragraphs with their alignment, indents and tab stops; a paragraph's format
// only where it changes). Characters outside ASCII are written as their
// Windows-1252 byte, or as \uN with a Windows-1252 fallback (or "?") where
// that code page lacks them or the font is a symbol font.
QByteArray WriteRtf(const QTextDocument& doc);
// Whether an editor's text, as WriteRtf wrote it, may be stored: an editor
// stores only what it could open for editing again (ReadRtfForEditing takes
// it). Returns the sentence that tells the user why it cannot be stored, or
// an empty text when it can.
QString RefusalToStoreRtf(const QByteArray& written);

// A font size in half points scaled by percent: trunc(halfPoints * percent / 100),
// at least 1.
int ScaledHalfPoints(int halfPoints, int percent);

// Lays the document out into `target` (device pixels of painter.device(),
// word-wrapped to its width) with every font size scaled by ScaledHalfPoints
// (text without a size of its own counts from the document's default font);
// points become device pixels through the device's logicalDpiY, indents
// through its logicalDpiX (tab stops follow the device's resolution too). Only whole lines that fit into the height
// of `target` count; when `render` is set they are drawn (clipped to `target`,
// transparent background, default text colour black), otherwise the text is
// only measured. The painter's state is left as it was.
//
// Returns the height taken by those lines in device pixels (from target.top()
// down to the bottom of the last line that fits), 0 when the document is empty
// or not even its first line fits. With `firstLineAlways` the first line
// counts (and is drawn whole) also where it is taller than `target`. A caller that wants hundredths of an inch
// at 100 % computes height * 100 / logicalDpiY * 100 / percent.
//
// However long the text, and however large its fonts are scaled, only what
// the lines that fit into `target` need is laid out (first what an estimate
// from its area and the text's font sizes lets fit, more only when those lines
// end above its bottom; at most a hundred thousand characters), so no text
// takes long. Stored text is read
// only as far as that (at most 20000 changes of format and 10000 paragraphs;
// a paragraph goes on as another after 10000 characters and keeps its last
// format after 1000 changes).
int RenderRichText(QPainter& painter, const QRect& target, const QTextDocument& doc, int percent,
                   bool render = true, bool firstLineAlways = false);
// The same for stored rich text (RTF or plain text), read with ReadRtf.
// The laid-out text is kept for the next call with the same text, target size,
// scale and kind of device (on the GUI thread), so a page painted again does
// not read and lay its texts out again.
int RenderRichText(QPainter& painter, const QRect& target, const QByteArray& richText, int percent,
                   bool render = true, bool firstLineAlways = false);

// How many times rich text has been laid out since the program started.
int RichTextLayouts();
// How many characters those layouts held (paragraph ends counted).
qint64 RichTextCharactersLaidOut();

} // namespace plat
