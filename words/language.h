#pragma once

// The language a face words its lines in. The dialogs speak Japanese; the converter follows the
// user's settings, one language per line.
namespace quorvane {

enum class Language {
  English,
  Japanese,
};

}  // namespace quorvane
