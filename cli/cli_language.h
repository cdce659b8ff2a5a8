#pragma once

// The language of every line the converter prints: one language per line, chosen once at start
// from the user's settings. The dialogs speak Japanese only; the converter follows the user.
namespace quorvane {

enum class CliLanguage {
  English,
  Japanese,
};

}  // namespace quorvane
