/*
 * Builds the bytes of an ICO icon file from palette images given as rows of characters. The
 * constructor renders every bitmap first, since the directory that precedes them must hold each
 * bitmap's size and offset; it then writes the 6-byte header, one 16-byte entry per image and the
 * bitmaps in the same order. Each bitmap is a BITMAPINFOHEADER, a palette filled up to 16 or 256
 * colours, the colour rows, then a 1-bit mask of transparent pixels, both bottom row first. Bad
 * images throw.
 */
#include "tools/icon_file.h"

#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace quorvane {

namespace {

// The icon file: the directory of its images, then each image's bitmap.
class IconFile {
 public:
  explicit IconFile(std::span<const IconImage> images) {
    std::vector<std::string> bitmaps;
    for (const IconImage& image : images) bitmaps.push_back(Bitmap(image));
    Word(0);
    Word(1);  // an icon
    Word(static_cast<std::uint16_t>(images.size()));
    // Example: two images put the first bitmap at 6 + 16 × 2 = 38.
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
      const IconImage& image = images[i];
      bytes_ += static_cast<char>(image.width);
      bytes_ += static_cast<char>(image.height);
      // A count of 256 or more is written as 0.
      bytes_ += static_cast<char>(image.colour_count < 256 ? image.colour_count : 0);
      bytes_ += '\0';
      Word(1);
      Word(static_cast<std::uint16_t>(BitsPerPixel(image)));
      DoubleWord(static_cast<std::uint32_t>(bitmaps[i].size()));
      DoubleWord(offset);
      offset += static_cast<std::uint32_t>(bitmaps[i].size());
    }
    for (const std::string& bitmap : bitmaps) bytes_ += bitmap;
  }

  const std::string& Bytes() const { return bytes_; }

 private:
  // Up to 16 colours take 4 bits per pixel; more take 8.
  static int BitsPerPixel(const IconImage& image) { return image.colour_count <= 16 ? 4 : 8; }

  static void Put(std::string& out, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  }
  void Word(std::uint16_t value) { Put(bytes_, value, 2); }
  void DoubleWord(std::uint32_t value) { Put(bytes_, value, 4); }

  // A transparent pixel is drawn as the screen XOR its colour, so its colour must be black: an
  // index of the palette that is black, or the first one past the image's own colours (the
  // table is filled up with black).
  static int BlackIndex(const IconImage& image) {
    for (std::size_t i = 0; i < image.palette.size(); ++i) {
      if (image.palette[i] == 0) return static_cast<int>(i);
    }
    // Example: a 4-bit image of 5 colours and no black uses index 5, which Bitmap fills with 0.
    if (static_cast<int>(image.palette.size()) < (1 << BitsPerPixel(image))) {
      return static_cast<int>(image.palette.size());
    }
    throw std::runtime_error("an icon's palette has no room for black");
  }

  // The palette index of a pixel.
  static int IndexAt(const IconImage& image, int x, int y) {
    const std::string_view row = image.rows[static_cast<std::size_t>(y)];
    // at throws std::out_of_range when a row is shorter than the width.
    const char pixel = row.at(static_cast<std::size_t>(x));
    if (pixel == kTransparentPixel) return BlackIndex(image);
    // A pixel's index is its character's place in pixel_alphabet, which must also exist in the
    // palette.
    const std::size_t index = image.pixel_alphabet.find(pixel);
    if (index == std::string_view::npos || index >= image.palette.size()) {
      throw std::runtime_error("an icon pixel is not in its palette");
    }
    return static_cast<int>(index);
  }

  static std::string Bitmap(const IconImage& image) {
    const int bits = BitsPerPixel(image);
    const int colours = 1 << bits;
    // colour_count is at most 16 at 4 bits, so the depth check only refuses more than 256 colours.
    if (static_cast<int>(image.rows.size()) != image.height || image.colour_count > colours) {
      throw std::runtime_error("an icon image does not match its size or depth");
    }
    std::string out;
    Put(out, 40, 4);  // BITMAPINFOHEADER
    Put(out, static_cast<std::uint32_t>(image.width), 4);
    // The height counts colour rows and mask rows together.
    Put(out, static_cast<std::uint32_t>(2 * image.height), 4);  // picture and mask
    Put(out, 1, 2);
    Put(out, static_cast<std::uint32_t>(bits), 2);
    // Compression, image size, both resolutions, colours used and important colours.
    for (int i = 0; i < 6; ++i) Put(out, 0, 4);  // no compression; sizes and colours implied
    for (int i = 0; i < colours; ++i) {
      const std::uint32_t rgb = i < static_cast<int>(image.palette.size())
                                    ? image.palette[static_cast<std::size_t>(i)]
                                    : 0;
      out += static_cast<char>(rgb & 0xFF);          // blue
      out += static_cast<char>((rgb >> 8) & 0xFF);   // green
      out += static_cast<char>((rgb >> 16) & 0xFF);  // red
      out += '\0';
    }
    // Rows are padded to 32-bit words: 16 pixels at 4 bits take 8 bytes; a 16-pixel mask row, 16
    // bits, takes 4.
    const auto padded = [](int row_bits) { return ((row_bits + 31) / 32) * 4; };
    for (int y = image.height - 1; y >= 0; --y) {
      std::string row(static_cast<std::size_t>(padded(image.width * bits)), '\0');
      for (int x = 0; x < image.width; ++x) {
        const int bit = x * bits;
        // Pixels fill a byte from its high bits: at 4 bits, x = 0 shifts by 4 into the high
        // nibble, x = 1 by 0 into the low.
        row[static_cast<std::size_t>(bit / 8)] |=
            static_cast<char>(IndexAt(image, x, y) << (8 - bits - bit % 8));
      }
      out += row;
    }
    for (int y = image.height - 1; y >= 0; --y) {
      std::string row(static_cast<std::size_t>(padded(image.width)), '\0');
      const std::string_view pixels = image.rows[static_cast<std::size_t>(y)];
      for (int x = 0; x < image.width; ++x) {
        if (pixels.at(static_cast<std::size_t>(x)) == kTransparentPixel) {
          // A set bit marks a transparent pixel; the leftmost pixel takes the byte's top bit.
          row[static_cast<std::size_t>(x / 8)] |= static_cast<char>(0x80 >> (x % 8));
        }
      }
      out += row;
    }
    return out;
  }

  std::string bytes_;
};

}  // namespace

std::string IconFileBytes(std::span<const IconImage> images) {
  return IconFile(images).Bytes();
}

}  // namespace quorvane
