#pragma once
// The map's paragraph text objects: rich text in a box in map units, with a
// background colour and an optional frame, drawn at the map's zoom.
#include "MapBoxEditing.h"
#include "MapCollection.h"
#include "MapTypes.h"
#include "HoleRecords.h"
#include "Prefer.h"
#include "VornPen.h"

#include <QString>
#include <cstdint>

#include <vector>

class QObject;

namespace mapwerk {

struct SParaTextDouble {
  DoubleRect Rect;
  QString pText;               // Rich Text Format
  std::int32_t Reserved = 0;
  TColor bkgdColor = 0xFFFFFF;
  TColor FrameColor = 0;
  bool Frame = false;
  std::int32_t FrameWidth = 1;
};

class TParagraphClass : public TMapBoxEditing {
public:
  TParagraphClass() : TMapBoxEditing(QStringLiteral("Paragraph")) {}

  void FinishNew(plat::Canvas& canvas, int x, int y) override;
  void EditSelected(plat::Canvas& canvas, int x, int y) override;
  void EditAll() override;
  // Draws every paragraph; zoom is the transform's zoom factor, which also
  // scales every font size of the texts.
  void DrawAll(plat::Canvas& canvas, SOutputScale scale, double zoom);
  void SetPreferences(const TPrefer& prefs) { Prefs = prefs; }

  // Renders one rich text into rc with its font sizes scaled by percent
  // (see ScaleFontSizes). page is the drawing's page (its clip rectangle)
  // and control the host's rich-text renderer; our own engine needs
  // neither. Without render the text is only measured. Returns the height
  // the text took in pixels.
  static int DrawRichText(plat::Canvas& canvas, plat::TRect rc, plat::TRect page, const QString& text,
                          QObject* control, bool render, int percent, TColor background);
  // The text with the digits after every "\fs" replaced by
  // trunc(n * percent / 100), or 1 when that product is exactly 0; the text
  // itself when percent is 100.
  static QString ScaleFontSizes(const QString& text, int percent);

  TPrefer Prefs;               // the document's settings, lent to the table dialog
  QObject* RichEdit = nullptr; // the host's rich-text renderer, handed over at set-up; not owned
  std::vector<SParaTextDouble> Items;

protected:
  int BoxCount() const override { return int(Items.size()); }
  DoubleRect BoxRect(int index) const override { return Items[std::size_t(index)].Rect; }
  void SetBoxRect(int index, const DoubleRect& rect) override { Items[std::size_t(index)].Rect = rect; }

private:
  bool RunDialog(std::vector<SParaTextDouble> list, int index);
  void EditCurrent();
};

} // namespace mapwerk
