// Malformed design files: each is refused with its message, and neither open nor import
// leaves anything behind.
#include "tests/support/test_main.h"

#include "bench/example_design.h"
#include "io/design_codec.h"
#include "io/design_writer.h"
#include "io/xml_sax_handler.h"
#include "tests/io/design_dump.h"

#include <sys/resource.h>
#include <zlib.h>

namespace {

const char project_head[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<!DOCTYPE korvelproject>\n"
                            "<korvelproject version=\"1.4.4\">\n";

QByteArray project(const QByteArray &body) {
    return QByteArray(project_head) + body + "</korvelproject>\n";
}

QByteArray board(const QByteArray &objects) {
    return project("<document name=\"B\" type=\"pcb\" origin=\"0,0\">\n"
                   "<node index=\"0\" point=\"0,0\" />\n<node index=\"1\" point=\"10,0\" />\n" +
                   objects + "</document>\n");
}

QByteArray sheet(const QByteArray &objects) {
    return project("<document name=\"S\" type=\"sch\" pagewidth=\"1\" pageheight=\"1\">\n"
                   "<node index=\"0\" point=\"0,0\" />\n<node index=\"1\" point=\"10,0\" />\n" +
                   objects + "</document>\n");
}

const char good_pad[] = "<pad layerfrom=\"CopperTop\" layerto=\"CopperBottom\" node1=\"0\" "
                        "number=\"1\" net=\"1\" shape=\"R\" width=\"1\" height=\"1\" "
                        "drill=\"1\" />\n";

QByteArray replaced(const char *text, const char *from, const char *to) {
    QByteArray b(text);
    b.replace(from, to);
    return b;
}

QByteArray with_prefix(quint32 size, const QByteArray &zlib) {
    QByteArray b;
    b.append(char(size >> 24)).append(char(size >> 16)).append(char(size >> 8)).append(char(size));
    return b + zlib;
}

// Bytes as the file stores them: each byte as a character, through UTF-8. (Given the size:
// the QByteArray overload of fromLatin1 stops at the first zero byte, which size prefixes hold.)
QByteArray as_file(const QByteArray &bytes) {
    return QString::fromLatin1(bytes.constData(), bytes.size()).toUtf8();
}

// A project whose text is a small head, `padding` spaces and a tail, compressed as our writer
// does, without ever holding the whole text: a file of a few hundred kilobytes that inflates to
// the size of the padding.
QByteArray inflating_to(const QByteArray &head, qint64 padding, const QByteArray &tail) {
    const qint64 total = head.size() + padding + tail.size();
    QByteArray packed;
    packed.append(char(total >> 24)).append(char(total >> 16)).append(char(total >> 8));
    packed.append(char(total));
    z_stream zs{};
    deflateInit(&zs, Z_DEFAULT_COMPRESSION);
    QByteArray out(1 << 16, Qt::Uninitialized);
    auto feed = [&](const QByteArray &in, int flush) {
        zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in.constData()));
        zs.avail_in = uInt(in.size());
        do {
            zs.next_out = reinterpret_cast<Bytef *>(out.data());
            zs.avail_out = uInt(out.size());
            deflate(&zs, flush);
            packed.append(out.constData(), out.size() - int(zs.avail_out));
        } while (zs.avail_out == 0);
    };
    feed(head, Z_NO_FLUSH);
    const QByteArray spaces(1 << 20, ' ');
    for (qint64 left = padding; left > 0; left -= spaces.size())
        feed(spaces.left(int(qMin<qint64>(left, spaces.size()))), Z_NO_FLUSH);
    feed(tail, Z_FINISH);
    deflateEnd(&zs);
    return as_file(packed);
}

// The largest resident size this process has had, in kilobytes.
long peak_kilobytes() {
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

class test_malformed_files : public QObject {
    Q_OBJECT
private slots:
    void refused_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("message"); // the end of the text, or "not a design file"

        const QString not_design = QStringLiteral("not a design file");
        const QByteArray good = design_codec::encode(board(good_pad));
        const QByteArray packed = qCompress(board(good_pad));

        QTest::newRow("empty") << QByteArray() << not_design;
        QTest::newRow("shorter than the header") << as_file("\x00\x00\x01") << not_design;
        QTest::newRow("plain XML") << board(good_pad) << not_design;
        QTest::newRow("truncated") << good.left(good.size() / 2) << not_design;
        QByteArray bad_header = packed;
        bad_header[5] = char(0x01);
        QTest::newRow("wrong zlib header") << as_file(bad_header) << not_design;
        QTest::newRow("huge declared size")
            << as_file(with_prefix(0xFFFFFFF0u, packed.mid(4))) << not_design;
        QByteArray corrupt = packed;
        for (int i = 20; i < 40 && i < corrupt.size(); ++i)
            corrupt[i] = char(corrupt[i] ^ 0x5A);
        QTest::newRow("corrupt stream") << as_file(corrupt) << not_design;
        QTest::newRow("characters beyond Latin-1")
            << QString(QChar(0x20AC)).repeated(10).toUtf8() << not_design;
        // The size prefix must be the inflated size, and the stream must end the file: a
        // resave would otherwise drop what does not fit.
        const quint32 size = quint32(board(good_pad).size());
        QTest::newRow("declared size too small")
            << as_file(with_prefix(size - 1, packed.mid(4))) << not_design;
        QTest::newRow("declared size too large")
            << as_file(with_prefix(size + 1, packed.mid(4))) << not_design;
        QTest::newRow("bytes after the stream") << as_file(packed + "x") << not_design;
        QTest::newRow("a second stream after the first")
            << as_file(packed + packed.mid(4)) << not_design;

        auto xml = [&](const char *name, const QByteArray &text, const QString &message) {
            QTest::newRow(name) << design_codec::encode(text) << message;
        };
        xml("not well-formed", board("<pad layerfrom=\"CopperTop\"\n"),
            QStringLiteral("Parse error at line 8 in XML data:\n"));
        xml("unknown element", board("<circle layer=\"Normal\" />\n"),
            QStringLiteral("Unexpected circle"));
        xml("element before the root",
            "<?xml version=\"1.0\"?>\n<document name=\"S\" type=\"sch\" />\n",
            QStringLiteral("Unexpected document"));
        xml("second root", project("<korvelproject version=\"1\" />\n"),
            QStringLiteral("Unexpected korvelproject"));
        xml("unknown document type", project("<document name=\"X\" type=\"gerber\" />\n"),
            QStringLiteral("Wrong attribute value (type=gerber)."));
        xml("negative page width",
            project("<document name=\"S\" type=\"sch\" pagewidth=\"-2147483648\" "
                    "pageheight=\"1\" />\n"),
            QStringLiteral("Wrong attribute value (pagewidth=-2147483648)."));
        xml("negative page height",
            project("<document name=\"S\" type=\"sch\" pagewidth=\"1\" pageheight=\"-5\" />\n"),
            QStringLiteral("Wrong attribute value (pageheight=-5)."));
        xml("second board",
            project("<document name=\"B\" type=\"pcb\" origin=\"0,0\"></document>\n"
                    "<document name=\"C\" type=\"pcb\" origin=\"0,0\"></document>\n"),
            QStringLiteral("Unexpected document"));
        xml("object in an info page",
            project("<document name=\"I\" type=\"txt\" html=\"\">\n<text layer=\"Normal\" "
                    "point1=\"0,0\" text=\"\" height=\"8\" bold=\"N\" italic=\"N\" "
                    "textposition=\"R\" />\n</document>\n"),
            QStringLiteral("Unexpected text"));
        xml("bad boolean",
            sheet("<rectangle layer=\"Normal\" point1=\"0,0\" width=\"1\" height=\"1\" "
                  "fillpolygon=\"y\" penwidth=\"Normal\" />\n"),
            QStringLiteral("Wrong attribute value (y)."));
        xml("bad layer", board(replaced(good_pad, "CopperTop", "Top")),
            QStringLiteral("Wrong attribute value (layer=Top)."));
        xml("bad shape", board(replaced(good_pad, "shape=\"R\"", "shape=\"Q\"")),
            QStringLiteral("Wrong attribute value (shape=Q)."));
        xml("bad text position",
            sheet("<value layer=\"Normal\" point1=\"0,0\" textposition=\"X\" />\n"),
            QStringLiteral("Wrong attribute value (position=X)."));
        xml("node index out of range", board(replaced(good_pad, "node1=\"0\"", "node1=\"2\"")),
            QStringLiteral("Wrong attribute value (node1=2)."));
        xml("negative node index", sheet("<wire layer=\"Wire\" node1=\"0\" node2=\"-1\" />\n"),
            QStringLiteral("Wrong attribute value (node2=-1)."));
        xml("missing node index", sheet("<wire layer=\"Wire\" node1=\"0\" />\n"),
            QStringLiteral("Wrong attribute value (node2=)."));
        xml("layer span ends before it starts",
            board(replaced(good_pad, "layerfrom=\"CopperTop\" layerto=\"CopperBottom\"",
                           "layerfrom=\"CopperBottom\" layerto=\"CopperTop\"")),
            QStringLiteral("Wrong attribute value (layerto=CopperTop)."));
        xml("text height beyond 8 bits",
            sheet("<text layer=\"Normal\" point1=\"0,0\" text=\"a\" height=\"300\" bold=\"N\" "
                  "italic=\"N\" textposition=\"R\" />\n"),
            QStringLiteral("Wrong attribute value (height=300)."));
        xml("part count beyond a symbol's",
            sheet("<symbol  idstamp=\"1\" partcount=\"100000000\" part=\"1\" alias=\"U\" "
                  "name=\"U1\" value=\"\" pinnumbervisible=\"Y\" pinnamevisible=\"Y\" "
                  "ungatedpins=\"\" footprintlink=\"\" anchorpoint=\"0,0\">\n</symbol>\n"),
            QStringLiteral("Wrong attribute value (partcount=100000000)."));
        xml("part beyond the part count",
            sheet("<symbol  idstamp=\"1\" partcount=\"2\" part=\"3\" alias=\"U\" name=\"U1\" "
                  "value=\"\" pinnumbervisible=\"Y\" pinnamevisible=\"Y\" ungatedpins=\"\" "
                  "footprintlink=\"\" anchorpoint=\"0,0\">\n</symbol>\n"),
            QStringLiteral("Wrong attribute value (part=3)."));
        xml("footprint on a sheet",
            sheet("<footprint  idstamp=\"1\" alias=\"R\" name=\"R1\" value=\"\" "
                  "footprintlink=\"\" anchorpoint=\"0,0\">\n</footprint>\n"),
            QStringLiteral("Unexpected footprint"));
        xml("bad setting",
            replaced(board(good_pad).constData(), "version=\"1.4.4\"",
                     "version=\"1.4.4\" PCB_grid_visible=\"yes\""),
            QStringLiteral("Wrong attribute value (yes)."));
        xml("bad layer setting",
            replaced(board(good_pad).constData(), "version=\"1.4.4\"",
                     "version=\"1.4.4\" PCB_via_layer_to=\"Bottom\""),
            QStringLiteral("Wrong attribute value (layer=Bottom)."));
        for (const char *size : {"width", "height", "drill"}) {
            const QByteArray from = QByteArray(size) + "=\"1\"";
            const QByteArray to = QByteArray(size) + "=\"-5000\"";
            xml(qPrintable(QStringLiteral("negative pad %1").arg(QLatin1String(size))),
                board(replaced(good_pad, from.constData(), to.constData())),
                QStringLiteral("Wrong attribute value (%1=-5000).").arg(QLatin1String(size)));
        }
        xml("negative via width",
            board("<via layerfrom=\"CopperTop\" layerto=\"CopperBottom\" node1=\"0\" net=\"1\" "
                  "width=\"-600\" drill=\"300\" />\n"),
            QStringLiteral("Wrong attribute value (width=-600)."));
        xml("negative track pen",
            board("<wire layer=\"CopperTop\" node1=\"0\" node2=\"1\" penwidth=\"-1\" />\n"),
            QStringLiteral("Wrong attribute value (penwidth=-1)."));
        xml("negative rectangle height",
            board("<rectangle layer=\"Board\" point1=\"0,0\" width=\"10\" height=\"-10\" "
                  "fillpolygon=\"N\" penwidth=\"100\" />\n"),
            QStringLiteral("Wrong attribute value (height=-10)."));
        xml("negative ground plane grid",
            board("<groundplane layer=\"CopperTop\" points=\"0,0,10,0,10,10\" net=\"GND\" "
                  "spacing=\"100\" grid=\"-50\" style=\"0\" lines=\"\" />\n"),
            QStringLiteral("Wrong attribute value (grid=-50)."));
        xml("negative text height",
            board("<text layer=\"SilkTop\" point1=\"0,0\" text=\"a\" height=\"-1\" bold=\"N\" "
                  "italic=\"N\" textposition=\"R\" textmirror=\"N\" />\n"),
            QStringLiteral("Wrong attribute value (height=-1)."));
        xml("pad on a sheet", sheet(good_pad), QStringLiteral("Unexpected pad"));
        xml("encoding other than UTF-8",
            replaced(board(good_pad).constData(), "encoding=\"UTF-8\"", "encoding=\"ISO-8859-1\""),
            QStringLiteral("Unsupported encoding ISO-8859-1: design files are UTF-8."));
        xml("too many nodes",
            project(
                "<document name=\"B\" type=\"pcb\" origin=\"0,0\">\n" +
                QByteArray("<node point=\"0,0\"/>").repeated(int(xml_sax_handler::max_nodes) + 1) +
                "</document>\n"),
            QStringLiteral("Too many nodes: a design file may hold at most 1000000."));
        xml("too many points",
            board("<polyline layer=\"CopperTop\" points=\"" +
                  QByteArray("1,2,").repeated(int(xml_sax_handler::max_points) + 1) +
                  "\" penwidth=\"100\" />\n"),
            QStringLiteral("Too many points: a design file may hold at most 10000000."));
        xml("too many documents",
            project(QByteArray("<document name=\"I\" type=\"txt\" html=\"\"/>\n")
                        .repeated(int(xml_sax_handler::max_documents) + 1)),
            QStringLiteral("Too many documents: a design file may hold at most 1000."));
        xml("symbol file without its symbol",
            "<?xml version=\"1.0\"?>\n<korvelschsymbol version=\"1\">\n</korvelschsymbol>\n",
            QStringLiteral("Unexpected /korvelschsymbol"));
    }
    void refused() {
        QFETCH(QByteArray, file);
        QFETCH(QString, message);
        const QString name = QStringLiteral("bad.kvl");
        io_message error;
        QVERIFY(!xml_sax_handler::load_bytes(file, name, &error));
        QCOMPARE(error.title, QStringLiteral("Error"));
        if (message == QLatin1String("not a design file")) {
            QCOMPARE(error.text, QStringLiteral("The file bad.kvl is not an Korvel file."));
        } else {
            QVERIFY2(error.text.startsWith(QStringLiteral("File bad.kvl\nParse error at line ")),
                     qPrintable(error.text));
            QVERIFY2(error.text.endsWith(message) || error.text.contains(message),
                     qPrintable(error.text));
        }

        // Imported into a document, the same bytes leave it as it was.
        std::unique_ptr<myProject> p = make_example_project();
        const QStringList before = dump_project(*p);
        for (int d = 0; d < 2; ++d) {
            io_message import_error;
            QVERIFY(!xml_sax_handler::import_bytes(file, name, p->document(d), p->settings,
                                                   &import_error));
            QVERIFY(!import_error.empty());
        }
        QCOMPARE(dump_project(*p), before);
    }

    // A small file whose text inflates to 96 MB costs no more memory than a few pieces of it:
    // the text is parsed as it inflates and never held whole (holding it, and its UTF-16 copy,
    // would take three times its size). The stream is still checked to its end.
    void inflating_file_costs_little_memory() {
        const qint64 padding = qint64(96) << 20;
        const QByteArray bomb =
            inflating_to(QByteArray(project_head) + "<unknown>", padding, "</korvelproject>\n");
        QVERIFY(bomb.size() < 1 << 20);
        const long before = peak_kilobytes();
        io_message error;
        QVERIFY(!xml_sax_handler::load_bytes(bomb, QStringLiteral("bomb.kvl"), &error));
        QVERIFY2(error.text.endsWith(QStringLiteral("Unexpected unknown")), qPrintable(error.text));
        const long grown = peak_kilobytes() - before;
        QVERIFY2(grown < 32 * 1024, qPrintable(QStringLiteral("%1 kB more").arg(grown)));

        // The same bytes with a broken end are no design file, however the text began.
        QByteArray broken = bomb;
        broken.chop(8);
        QVERIFY(!xml_sax_handler::load_bytes(broken, QStringLiteral("bomb.kvl"), &error));
        QCOMPARE(error.text, QStringLiteral("The file bomb.kvl is not an Korvel file."));
    }

    void full_message_with_line() {
        io_message error;
        const QByteArray text =
            sheet("<value layer=\"Normal\" point1=\"0,0\" textposition=\"X\" />\n");
        QVERIFY(!xml_sax_handler::load_bytes(design_codec::encode(text), QStringLiteral("a.kvl"),
                                             &error));
        QCOMPARE(error.text, QStringLiteral("File a.kvl\nParse error at line 7 in XML data:\n"
                                            "Wrong attribute value (position=X)."));
    }

    void unreadable_file() {
        io_message error;
        const QString path = korvel_test::temp_root() + QStringLiteral("/none.kvl");
        QVERIFY(!xml_sax_handler::load(path, &error));
        QCOMPARE(error.title, QStringLiteral("Error"));
        QCOMPARE(error.text,
                 QStringLiteral("Cannot read file %1:\nNo such file or directory.").arg(path));

        // A name that came from bytes which are not UTF-8 (they decode to U+FFFD) says so.
        const QString undecodable = korvel_test::temp_root() + QStringLiteral("/bad\uFFFD.kvl");
        QVERIFY(!xml_sax_handler::load(undecodable, &error));
        QVERIFY2(error.text.contains(QStringLiteral("not valid UTF-8 text")),
                 qPrintable(error.text));
    }
};

KORVEL_TEST_MAIN(test_malformed_files)
#include "test_malformed_files.moc"
