// Build tool: writes the application icon that the window shows as a square PNG of the given
// size, for the desktop's icon theme. Usage: icon_png_maker OUTPUT.png SIZE
#include <QImage>
#include <QString>
#include <charconv>
#include <cstdio>
#include <string_view>

#include "app/application_qicon.h"

namespace {

// The icon is pixel art: whole multiples of its size keep every pixel sharp, so a size in
// between is made from the next whole multiple above it and then smoothed down.
QImage Scaled(const QImage& icon, int size) {
  const int base = icon.width();
  const int multiple = (size + base - 1) / base;
  const QImage sharp =
      icon.scaled(base * multiple, base * multiple, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  if (sharp.width() == size) return sharp;
  return sharp.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::fputs("usage: icon_png_maker OUTPUT.png SIZE\n", stderr);
    return 2;
  }
  const std::string_view size_text = argv[2];
  int size = 0;
  const auto [end, error] =
      std::from_chars(size_text.data(), size_text.data() + size_text.size(), size);
  if (error != std::errc() || end != size_text.data() + size_text.size() || size < 1 ||
      size > 1024) {
    std::fprintf(stderr, "icon_png_maker: not a size: %s\n", argv[2]);
    return 2;
  }
  const QImage icon = quorvane::ApplicationIconImage();
  if (icon.isNull() || !Scaled(icon, size).save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "icon_png_maker: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
