#pragma once
// Texts of one font kept as the pixels they ink, so that a map that draws the
// same texts again and again (a symbol and a number for every borehole) sets
// those pixels straight into its picture instead of drawing glyphs each time.
// A stamp holds the pixels the canvas's TextOut inks for its text with the
// reference point at (0, 0). TTextStamper makes the stamps and sets them.
#include "Canvas.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mapwerk {

// Where one text inks, relative to its reference point: Rows rows of Words
// 64-bit words each, from Left, Top; bit b of word w of a row stands for the
// pixel Left + 64 w + b of that row.
struct TTextStamp {
  static constexpr std::int32_t kNotMade = -1; // not made yet
  static constexpr std::int32_t kUnfit = -2;   // the text is drawn by the canvas instead
  std::int32_t First = kNotMade;               // index of the first word in the store
  std::int16_t Left = 0, Top = 0;
  std::uint16_t Rows = 0, Words = 0;
  bool Made() const { return First >= 0; }
};

class TTextStamps {
public:
  // What the stamps were made for: the font on a target of this resolution,
  // and the texts' source (a list of this address, size and count of
  // changes; the same source always gives the same text to an index).
  struct Key {
    plat::TFont Font;
    int DpiX = 0, DpiY = 0;
    const void* Source = nullptr;
    std::size_t Count = 0;
    std::uint64_t Changes = 0;
    bool operator==(const Key&) const = default;
  };

  // Keeps the stamps made for this key; forgets them all for another key
  // and has Count stamps, none made.
  void Keep(const Key& key);
  TTextStamp& operator[](std::size_t i) { return stamps_[i]; }
  std::size_t Size() const { return stamps_.size(); }

  // Stores the rows of a stamp: Rows x Words words, row by row; false when
  // the store is full.
  bool Store(TTextStamp& stamp, const std::vector<std::uint64_t>& words);
  const std::uint64_t* Words(const TTextStamp& stamp) const { return words_.data() + stamp.First; }

private:
  Key key_;
  bool kept_ = false;
  std::vector<TTextStamp> stamps_;
  std::vector<std::uint64_t> words_;
};

} // namespace mapwerk
