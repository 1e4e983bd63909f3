// The example projects of data/Examples are the output of korvel-examplegen (app/examplegen),
// which builds them from the starter library through our own reader, netlist update, fill and
// writer. This test builds each again and checks that the committed file still is exactly that,
// and that it loads. To re-bless after a deliberate change to the generator, the library or the
// writer:
//
//   KORVEL_BLESS=1 build/tests/io_test_example_files
//
// (or build/app/korvel-examplegen data) and review the change of the files like code.
#include "tests/support/test_main.h"

#include "app/examplegen/examples.h"
#include "io/design_writer.h"
#include "io/xml_sax_handler.h"

#include <QDir>

class test_example_files : public QObject {
    Q_OBJECT

private slots:
    void generated_file_data() {
        QTest::addColumn<int>("index");
        for (size_t i = 0; i < bundled_examples().size(); ++i)
            QTest::newRow(qPrintable(bundled_examples()[i].file_name)) << int(i);
    }

    // Compares the file's XML with the generated design's XML (the compressed bytes may differ
    // between zlib versions; the text may not), or writes the file when blessing.
    void generated_file() {
        QFETCH(int, index);
        const example_project &e = bundled_examples()[size_t(index)];
        QString why;
        std::unique_ptr<myProject> p = e.make(korvel_test::repo_data(QString()), &why);
        QVERIFY2(p && why.isEmpty(), qPrintable(why));
        const QString path = korvel_test::repo_data(QStringLiteral("Examples/") + e.file_name);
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
        // No wire ends twice on one node (a point given twice to the generator).
        for (const auto &d : loaded->documents)
            for (const myObject *o : d->objects())
                if (o->type == obj_wire)
                    QVERIFY2(o->node1 != o->node2, qPrintable(d->name));
        // Its info page states the rules it is checked with.
        bool stated = false;
        for (const auto &d : loaded->documents)
            stated = stated || d->html.contains(rules_line(e.rules));
        QVERIFY2(stated, "no info page states the rules");
    }

    // Every file of data/Examples comes from the generator.
    void no_stray_examples() {
        QStringList generated;
        for (const example_project &e : bundled_examples())
            generated << e.file_name;
        generated.sort();
        QStringList files = QDir(korvel_test::repo_data(QStringLiteral("Examples")))
                                .entryList({QStringLiteral("*.kvl")}, QDir::Files, QDir::Name);
        QCOMPARE(files, generated);
    }
};

KORVEL_TEST_MAIN(test_example_files)
#include "test_example_files.moc"
