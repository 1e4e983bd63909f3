// The bundled example project is the output of bench/example_design.cpp through our writer.
// This test checks that the committed file still is exactly that, and that it loads. (The
// library parts are korvel-libgen's output, checked by tests/io/test_starter_library.cpp.)
// To re-bless after a deliberate change to the generator or the writer:
//
//   KORVEL_BLESS=1 build/tests/io_test_example_files
//
// and review the change of the files like code.
#include "tests/support/test_main.h"

#include "bench/example_design.h"
#include "io/design_codec.h"
#include "io/design_writer.h"
#include "io/xml_sax_handler.h"
#include "tests/io/design_dump.h"

#include <QDir>
#include <functional>

class test_example_files : public QObject {
    Q_OBJECT

    // Compares the file's XML with the generated design's XML (the compressed bytes may differ
    // between zlib versions; the text may not), or writes the file when blessing.
    void check(const QString &relative, const std::function<std::unique_ptr<myProject>()> &make) {
        std::unique_ptr<myProject> p = make();
        const QString path = korvel_test::repo_data(relative);
        if (qEnvironmentVariableIsSet("KORVEL_BLESS")) {
            QDir().mkpath(QFileInfo(path).path());
            io_message error;
            QVERIFY2(design_writer::write_design_file(path, *p, &error), qPrintable(error.text));
        }
        QByteArray xml;
        io_message error;
        QVERIFY2(xml_sax_handler::read_xml(path, &xml, &error), qPrintable(error.text));
        QCOMPARE(xml, design_writer::design_xml(*p));
        std::unique_ptr<myProject> loaded = xml_sax_handler::load(path, &error);
        QVERIFY2(loaded, qPrintable(error.text));
        QCOMPARE(dump_project(*loaded), dump_project(*p));
    }

private slots:
    void example_project() { check(QStringLiteral("Examples/example.kvl"), make_example_project); }
};

KORVEL_TEST_MAIN(test_example_files)
#include "test_example_files.moc"
