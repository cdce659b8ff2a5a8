// quorvane started as a process: what it answers before the window system starts, and how it
// ends when there is no display to show its window on.
#include <QProcess>
#include <QTest>

namespace quorvane::test_support {

class StartRequestProcessTest : public QObject {
  Q_OBJECT

 private:
  struct Ended {
    int exit_code = -1;
    QString out;
    QString err;
  };

  // The environment of a machine without a display: no display and no platform named.
  static QProcessEnvironment WithoutDisplay() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
      environment.remove(QString::fromLatin1(name));
    }
    return environment;
  }

  static Ended Run(const QStringList& arguments, const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(QStringLiteral(QUORVANE_DIALOG_PATH), arguments);
    Ended ended;
    if (!process.waitForFinished(30'000)) {
      process.kill();
      process.waitForFinished();
      return ended;
    }
    ended.exit_code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    ended.out = QString::fromUtf8(process.readAllStandardOutput());
    ended.err = QString::fromUtf8(process.readAllStandardError());
    return ended;
  }

 private slots:
  void helpAndVersionAreAnsweredWithoutADisplay_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("expected");
    const QStringList usage{QStringLiteral("Usage: quorvane [FILE.mem]"),
                            QStringLiteral("memory-point file"),
                            QStringLiteral("quorvane-convert")};
    QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << usage;
    QTest::newRow("-h") << QStringList{QStringLiteral("-h")} << usage;
    QTest::newRow("--help before a file")
        << QStringList{QStringLiteral("--help"), QStringLiteral("a.mem")} << usage;
    QTest::newRow("--version") << QStringList{QStringLiteral("--version")}
                               << QStringList{QStringLiteral("quorvane " QUORVANE_VERSION "\n")};
  }
  void helpAndVersionAreAnsweredWithoutADisplay() {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, expected);
    const Ended ended = Run(arguments, WithoutDisplay());
    QCOMPARE(ended.exit_code, 0);
    for (const QString& part : expected) QVERIFY2(ended.out.contains(part), qPrintable(ended.out));
    QCOMPARE(ended.err, QString());
  }

  // Any other start says in one line that there is no display, instead of Qt's abort.
  void withoutADisplayAnyOtherStartEndsWithOneLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no argument") << QStringList{};
    QTest::newRow("a file") << QStringList{QStringLiteral("route.mem")};
    QTest::newRow("--help after a file")
        << QStringList{QStringLiteral("route.mem"), QStringLiteral("--help")};
    QTest::newRow("a dash") << QStringList{QStringLiteral("-")};
  }
  void withoutADisplayAnyOtherStartEndsWithOneLine() {
    QFETCH(QStringList, arguments);
    // Set but empty, DISPLAY names no display either.
    QProcessEnvironment environment = WithoutDisplay();
    environment.insert(QStringLiteral("DISPLAY"), QString());
    const Ended ended = Run(arguments, environment);
    QCOMPARE(ended.exit_code, 1);
    QCOMPARE(ended.out, QString());
    QVERIFY2(ended.err.startsWith(QStringLiteral("quorvane: no display")), qPrintable(ended.err));
    QCOMPARE(ended.err.count(u'\n'), 1);
    QVERIFY(ended.err.endsWith(u'\n'));
  }

  // A display that is named but cannot be opened ends as plainly, not with an abort.
  void aDisplayThatCannotBeOpenedEndsWithoutAnAbort() {
    QProcessEnvironment environment = WithoutDisplay();
    environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":2147483"));
    const Ended ended = Run({}, environment);
    QCOMPARE(ended.exit_code, 1);
    QVERIFY2(ended.err.endsWith(QStringLiteral("or convert with quorvane-convert\n")),
             qPrintable(ended.err));
    QVERIFY(ended.err.contains(QStringLiteral("quorvane: the window system could not start")));
  }

  // A platform named explicitly needs no display: the window opens and waits for its user.
  void aPlatformNamedExplicitlyStartsTheWindow_data() {
    QTest::addColumn<QString>("platform_variable");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("QT_QPA_PLATFORM=offscreen") << QStringLiteral("offscreen") << QStringList{};
    QTest::newRow("QT_QPA_PLATFORM=minimal") << QStringLiteral("minimal") << QStringList{};
    QTest::newRow("-platform offscreen")
        << QString() << QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen")};
  }
  void aPlatformNamedExplicitlyStartsTheWindow() {
    QFETCH(QString, platform_variable);
    QFETCH(QStringList, arguments);
    QProcessEnvironment environment = WithoutDisplay();
    if (!platform_variable.isEmpty()) {
      environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform_variable);
    }
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(QStringLiteral(QUORVANE_DIALOG_PATH), arguments);
    QVERIFY(process.waitForStarted());
    // Still running after a while: the dialog is up, modal, waiting.
    const bool ended = process.waitForFinished(1'500);
    process.kill();
    process.waitForFinished();
    QVERIFY2(!ended, process.readAllStandardError().constData());
  }
};

}  // namespace quorvane::test_support

QTEST_GUILESS_MAIN(quorvane::test_support::StartRequestProcessTest)
#include "start_request_process_test.moc"
