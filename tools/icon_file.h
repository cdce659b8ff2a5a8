#pragma once

#include <span>
#include <string>

#include "resources/application_icon.h"

// The bytes of a Windows icon file (.ico) from the resources floor's icon images: one image per
// colour depth, each a bottom-up palette bitmap and its transparency mask. An image whose
// pixels, size or palette do not fit its depth stops the build (std::runtime_error).
namespace quorvane {

[[nodiscard]] std::string IconFileBytes(std::span<const IconImage> images);

}  // namespace quorvane
