// The file types that the package installs, built into a MIME database of their own with
// update-mime-database and resolved as a file manager resolves them.
#include <QMimeDatabase>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace quorvane::test_support {

namespace {

const QString kMemoryPoints = QStringLiteral("application/x-quorvane-memory-points");
const QString kPoints = QStringLiteral("application/x-quorvane-points");

// The header line of every point file: 登録ポイント and CR LF in Shift-JIS.
const QByteArray kPointFileHeader("\x93\x6F\x98\x5E\x83\x7C\x83\x43\x83\x93\x83\x67\x0D\x0A");

}  // namespace

class MimeTypesTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir data_;

 private slots:
  // Before any look-up: the database is read from the data folders named when it is first used.
  void initTestCase() {
    QVERIFY(data_.isValid());
    qputenv("XDG_DATA_DIRS", data_.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", data_.filePath(QStringLiteral("home")).toLocal8Bit());
    const QString packages = data_.filePath(QStringLiteral("mime/packages"));
    QVERIFY(QDir().mkpath(packages));
    QVERIFY(QFile::copy(QStringLiteral(QUORVANE_MIME_XML), packages + "/quorvane.xml"));
    QProcess update;
    update.start(QStringLiteral("update-mime-database"), {data_.filePath(QStringLiteral("mime"))});
    QVERIFY(update.waitForFinished(60'000));
    QCOMPARE(update.exitCode(), 0);
    // It reports a definition that it cannot use on standard error, and still succeeds.
    QCOMPARE(update.readAllStandardError(), QByteArray());
  }

  void namesResolveToTheirType_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("type");
    QTest::newRow("route.mem") << QStringLiteral("route.mem") << kMemoryPoints;
    QTest::newRow("upper case") << QStringLiteral("ROUTE.MEM") << kMemoryPoints;
    QTest::newRow("Japanese name") << QStringLiteral("東京 タワー.mem") << kMemoryPoints;
    QTest::newRow("route.pmf") << QStringLiteral("route.pmf") << kPoints;
    QTest::newRow("upper case point file") << QStringLiteral("ROUTE.PMF") << kPoints;
  }
  void namesResolveToTheirType() {
    QFETCH(QString, name);
    QFETCH(QString, type);
    QCOMPARE(QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension).name(), type);
  }

  // A point file is known by its header line whatever its name; a memory-point file has no
  // bytes of its own to be known by.
  void contentsResolveByThePointFileHeaderOnly_data() {
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<bool>("is_point_file");
    QTest::newRow("header and a point line")
        << kPointFileHeader + QByteArray("#05\t#13941302\t") << true;
    QTest::newRow("header alone") << kPointFileHeader << true;
    QTest::newRow("header without its LF") << kPointFileHeader.chopped(1) << false;
    QTest::newRow("header one byte later") << QByteArray(" ") + kPointFileHeader << false;
    QTest::newRow("a memory-point image") << QByteArray(10'804, '\0') << false;
  }
  void contentsResolveByThePointFileHeaderOnly() {
    QFETCH(QByteArray, contents);
    QFETCH(bool, is_point_file);
    QCOMPARE(QMimeDatabase().mimeTypeForData(contents).name() == kPoints, is_point_file);
  }

  void bothTypesHaveANameToShow() {
    for (const QString& type : {kMemoryPoints, kPoints}) {
      const QMimeType mime = QMimeDatabase().mimeTypeForName(type);
      QVERIFY2(mime.isValid(), qPrintable(type));
      QVERIFY(mime.comment().startsWith(QStringLiteral("Car-navigation")));
    }
  }
};

}  // namespace quorvane::test_support

QTEST_GUILESS_MAIN(quorvane::test_support::MimeTypesTest)
#include "mime_types_test.moc"
