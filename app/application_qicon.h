#pragma once

#include <QIcon>
#include <QImage>

namespace quorvane {

// Icon 128 with both of its images.
QIcon ApplicationQIcon();

// The richest image of icon 128, as the window shows it.
QImage ApplicationIconImage();

}  // namespace quorvane
