/*
 * Turns the application icon's images into Qt images, each image being rows of characters looked
 * up in an alphabet whose position picks a palette colour. Both public functions first sort the
 * images by colour count, richest first; one converts only the first image, the other adds every
 * image to a QIcon in that order.
 */
#include "app/application_qicon.h"

#include <QImage>
#include <QPixmap>
#include <algorithm>
#include <vector>

#include "resources/application_icon.h"

namespace quorvane {

namespace {

// Pixels whose character is not in the alphabet, or whose index lies past the palette, stay
// transparent, as do pixels beyond the given rows or columns; every other pixel is made fully
// opaque.
QImage ToImage(const IconImage& icon) {
  QImage image(icon.width, icon.height, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  for (int y = 0; y < icon.height && y < static_cast<int>(icon.rows.size()); ++y) {
    const std::string_view row = icon.rows[static_cast<std::size_t>(y)];
    for (int x = 0; x < icon.width && x < static_cast<int>(row.size()); ++x) {
      const std::size_t index = icon.pixel_alphabet.find(row[static_cast<std::size_t>(x)]);
      if (index == std::string_view::npos || index >= icon.palette.size()) continue;
      image.setPixel(x, y, 0xFF000000u | icon.palette[index]);
    }
  }
  return image;
}

// The richer image first: of two pixmaps of one size, an icon draws the first.
std::vector<IconImage> RichestFirst() {
  std::vector<IconImage> images(ApplicationIcon().begin(), ApplicationIcon().end());
  std::stable_sort(images.begin(), images.end(), [](const IconImage& a, const IconImage& b) {
    return a.colour_count > b.colour_count;
  });
  return images;
}

}  // namespace

QImage ApplicationIconImage() {
  const std::vector<IconImage> images = RichestFirst();
  return images.empty() ? QImage() : ToImage(images.front());
}

QIcon ApplicationQIcon() {
  const std::vector<IconImage> images = RichestFirst();
  QIcon result;
  for (const IconImage& image : images) result.addPixmap(QPixmap::fromImage(ToImage(image)));
  return result;
}

}  // namespace quorvane
