#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "app/converter_app.h"
#include "app/start_request.h"

namespace {

int Answer(const std::string& text, std::FILE* stream, int exit_status) {
  std::fputs(text.c_str(), stream);
  return exit_status;
}

// While the window system starts: Qt's own fatal message about a display it cannot open (many
// lines, then an abort) becomes one line and a plain failure; everything else passes as usual.
void StartUpMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) {
    std::fputs(quorvane::WindowSystemFailedText().c_str(), stderr);
    std::_Exit(EXIT_FAILURE);
  }
  std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

}  // namespace

int main(int argc, char* argv[]) {
  const std::span<const char* const> arguments(argv + 1, static_cast<std::size_t>(argc - 1));
  switch (quorvane::DecideStartRequest(
      arguments, [](const char* name) -> const char* { return std::getenv(name); })) {
    case quorvane::StartRequest::Help:
      return Answer(quorvane::UsageText(quorvane::ConverterBesideThisProgram()), stdout, 0);
    case quorvane::StartRequest::Version:
      return Answer(quorvane::VersionText(), stdout, 0);
    case quorvane::StartRequest::NoDisplay:
      return Answer(quorvane::NoDisplayText(), stderr, EXIT_FAILURE);
    case quorvane::StartRequest::Window:
      break;
  }

  qInstallMessageHandler(StartUpMessage);
  QApplication application(argc, argv);
  qInstallMessageHandler(nullptr);
  QApplication::setApplicationVersion(QStringLiteral(QUORVANE_VERSION));

  // Qt's own texts (file dialogs, buttons) in Japanese where the translations are installed.
  QTranslator qt_texts;
  if (qt_texts.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                    QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&qt_texts);
  }

  // The arguments' own bytes: QApplication::arguments() would decode them, and a file name that
  // is not UTF-8 would not survive.
  std::vector<std::string> given;
  for (int i = 1; i < argc; ++i) given.emplace_back(argv[i]);
  quorvane::ConverterApp converter(std::move(given));
  converter.InitInstance();
  return 0;
}
