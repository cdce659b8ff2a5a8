/*
 * Both openers hand a QUrl to QDesktopServices::openUrl: true becomes Opened and false becomes
 * NoProgram.
 */
#include "app/points_window_opener.h"

#include <QDesktopServices>
#include <QUrl>

namespace quorvane {

OpenOutcome PlatformDesktopOpener::Open(const QString& path) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path)) ? OpenOutcome::Opened
                                                              : OpenOutcome::NoProgram;
}

OpenOutcome PlatformDesktopOpener::OpenAddress(const QString& url) {
  // StrictMode makes a malformed address an invalid QUrl, which openUrl refuses, so it also
  // reports NoProgram.
  return QDesktopServices::openUrl(QUrl(url, QUrl::StrictMode)) ? OpenOutcome::Opened
                                                                : OpenOutcome::NoProgram;
}

}  // namespace quorvane
