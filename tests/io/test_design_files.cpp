// The design file reader and writer: round trips of projects, symbols and footprints, the
// byte form, the value texts that need care, import mode and the write failure.
#include "tests/support/test_main.h"

#include "bench/example_design.h"
#include "io/design_codec.h"
#include "io/design_writer.h"
#include "io/xml_sax_handler.h"
#include "model/layers.h"
#include "tests/io/design_dump.h"

#include <QTranslator>

namespace {

QByteArray xml_of(myProject &p) {
    return design_writer::design_xml(p);
}

std::unique_ptr<myProject> load_xml(const QByteArray &xml, io_message *error) {
    return xml_sax_handler::load_bytes(design_codec::encode(xml), QStringLiteral("t.kvl"), error);
}

// Reads what the writer wrote and checks that the same design comes back and writes the same
// bytes again.
void check_round_trip(myProject &original) {
    const QString dir = korvel_test::make_temp_dir(QStringLiteral("round"));
    const QString path = dir + QStringLiteral("/design");
    io_message error;
    QVERIFY(design_writer::write_design_file(path, original, &error));
    std::unique_ptr<myProject> loaded = xml_sax_handler::load(path, &error);
    QVERIFY2(loaded, qPrintable(error.text));
    QCOMPARE(dump_project(*loaded), dump_project(original));
    const QString again = dir + QStringLiteral("/again");
    QVERIFY(design_writer::write_design_file(again, *loaded, &error));
    QCOMPARE(korvel_test::read_file(again), korvel_test::read_file(path));
}

// Substitutes German names for the pen widths, as an installed translation would.
class fake_translator : public QTranslator {
public:
    QString translate(const char *, const char *source, const char *, int) const override {
        if (qstrcmp(source, "Normal") == 0)
            return QStringLiteral("Normal");
        if (qstrcmp(source, "SemiBold") == 0)
            return QStringLiteral("Halbfett");
        if (qstrcmp(source, "Bold") == 0)
            return QStringLiteral("Fett");
        return QString();
    }
    bool isEmpty() const override { return false; }
};

} // namespace

class test_design_files : public QObject {
    Q_OBJECT
private slots:
    void example_project_round_trip() {
        std::unique_ptr<myProject> p = make_example_project();
        check_round_trip(*p);
    }

    void library_parts_round_trip_data() {
        QTest::addColumn<QString>("part");
        QTest::addColumn<bool>("footprint");
        for (const QString &part : example_part_names()) {
            QTest::newRow(qPrintable(part + QStringLiteral(" symbol"))) << part << false;
            QTest::newRow(qPrintable(part + QStringLiteral(" footprint"))) << part << true;
        }
    }
    void library_parts_round_trip() {
        QFETCH(QString, part);
        QFETCH(bool, footprint);
        std::unique_ptr<myProject> p =
            footprint ? make_example_footprint(part) : make_example_symbol(part);
        check_round_trip(*p);
    }

    void byte_form() {
        std::unique_ptr<myProject> p = make_example_project();
        const QByteArray xml = xml_of(*p);
        QVERIFY(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                               "<!DOCTYPE korvelproject>\n<korvelproject version=\"1.4.4\" "
                               "SCH_colour_background=\"#646464\""));
        QVERIFY(xml.endsWith("</document>\n</korvelproject>\n"));
        QVERIFY(xml.contains("\n    <symbol  idstamp=\"1\" partcount=\"1\" part=\"1\" "));
        QVERIFY(xml.contains("\n    <node index=\"0\" point=\"-160000,-20000\" />\n"));
        QVERIFY(xml.contains(" PCB_pad_layer_from=\"CopperTop\" "));
        QVERIFY(xml.contains(" PCB_grid_size=\"50\" "));
        QVERIFY(xml.contains(" PCB_grid_snap=\"73\" "));
        // Schematic wires carry no pen width, board tracks do.
        QVERIFY(xml.contains("<wire layer=\"Wire\" node1=\"0\" node2=\""));
        QVERIFY(!xml.contains("<wire layer=\"Wire\" node1=\"0\" node2=\"8\" penwidth"));
        QVERIFY(xml.contains("\" penwidth=\"1500\" />"));
        // The info page: one line, closed at its own level.
        QVERIFY(xml.contains("<document name=\"Info 1\" type=\"txt\" html=\"&lt;!DOCTYPE HTML "));
        QVERIFY(xml.contains("&lt;/html&gt;\">\n  </document>\n"));

        // Compressed: four length bytes, then 0x78 0x9C, every byte written as UTF-8.
        const QByteArray file = design_codec::encode(xml);
        const QString chars = QString::fromUtf8(file.constData(), file.size());
        const QByteArray bytes = chars.toLatin1();
        QCOMPARE(uchar(bytes.at(4)), uchar(0x78));
        QCOMPARE(uchar(bytes.at(5)), uchar(0x9C));
        QCOMPARE(qUncompress(bytes), xml);
    }

    void symbol_and_footprint_files() {
        std::unique_ptr<myProject> sym = make_example_symbol(QStringLiteral("resistor"));
        const QByteArray xml = xml_of(*sym);
        QVERIFY(xml.contains("<!DOCTYPE korvelschsymbol>\n<korvelschsymbol version=\"1.4.4\">\n"
                             "  <symbol  idstamp=\"0\" partcount=\"1\" alias=\"R\" "
                             "name=\"R***\" value=\"Value\" pinnumbervisible=\"Y\" "
                             "pinnamevisible=\"N\" ungatedpins=\"\" devices=\"\">\n"));
        io_message error;
        auto loaded = load_xml(xml, &error);
        QVERIFY(loaded);
        QCOMPARE(loaded->file_type, int(file_symbol));
        myComponent *own = loaded->document(0)->own_component;
        QVERIFY(own);
        QCOMPARE(own->name, QStringLiteral("R***"));
        QCOMPARE(own->value, QStringLiteral("Value"));

        std::unique_ptr<myProject> fp = make_example_footprint(QStringLiteral("led"));
        const QByteArray fxml = xml_of(*fp);
        QVERIFY(fxml.contains("<footprint  idstamp=\"0\" alias=\"D\" name=\"D***\" value=\"\" "
                              "footprintlink=\"\">\n"));
        QVERIFY(!fxml.contains(" net=\""));
    }

    // Texts that need escaping, line breaks and characters beyond ASCII come back unchanged.
    void texts_read_back_unchanged() {
        std::unique_ptr<myProject> p = make_example_project();
        myDocument *sheet = p->document(0);
        myObject *t = sheet->new_object(obj_text);
        t->text =
            QStringLiteral("a & b < c > d \"q\" 'apos'\nsecond\tline\r\n\u00e9\u4e2d\U0001F600");
        t->textposition = 'T';
        sheet->add_object(t);
        sheet->labelling[lab_title].text = QStringLiteral("two\nlines");
        p->document(2)->html = QStringLiteral("<p>one</p>\n<p>two &amp; \"three\"</p>\n");
        const QByteArray xml = xml_of(*p);
        QVERIFY(xml.contains("text=\"a &amp; b &lt; c &gt; d &quot;q&quot; 'apos'&#10;second&#9;"
                             "line&#13;&#10;"));
        io_message error;
        auto loaded = load_xml(xml, &error);
        QVERIFY2(loaded, qPrintable(error.text));
        QCOMPARE(dump_project(*loaded), dump_project(*p));

        // Control characters XML cannot carry are left out rather than breaking the file.
        t->text = QStringLiteral("bell\aend") + QChar(0xFFFF) + QChar(0xFFFE);
        loaded = load_xml(xml_of(*p), &error);
        QVERIFY2(loaded, qPrintable(error.text));
        bool found = false;
        for (const myObject *o : loaded->document(0)->objects())
            found = found || o->text == QStringLiteral("bellend");
        QVERIFY(found);
    }

    void reading_rules() {
        const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                "<!DOCTYPE korvelproject>\n<korvelproject version=\"9\" "
                                "PCB_grid_snap=\"78\" PCB_colour_via=\"\">\n";
        const QByteArray xml =
            head + "<document name=\"S\" type=\"sch\" pagewidth=\"100\" pageheight=\"50\">\n"
                   "<node point=\"0,0\" /><node point=\"10,0\" />\n"
                   "<wire layer=\"Wire\" node1=\"0\" node2=\"1\" penwidth=\"2200\" />\n"
                   "<polyline layer=\"Normal\" points=\"1,2,3,4,5\" penwidth=\"SemiBold\" />\n"
                   "<text layer=\"Normal\" point1=\"1,1\" text=\"x\" height=\"127\" bold=\"N\" "
                   "italic=\"Y\" textposition=\"B\" />\n"
                   "</document>\n"
                   "<document name=\"B\" type=\"pcb\" origin=\"5,6\">\n"
                   "<node point=\"0,0\" />\n"
                   "<via layerfrom=\"CopperTop\" layerto=\"CopperBottom\" node1=\"0\" net=\"7\" "
                   "width=\"600\" drill=\"300\" />\n"
                   "<rectangle layer=\"PasteTop\" point1=\"0,0\" width=\"1\" height=\"1\" "
                   "fillpolygon=\"N\" penwidth=\"1\" />\n"
                   "<text layer=\"Help\" point1=\"0,0\" text=\"\" height=\"1\" bold=\"N\" "
                   "italic=\"N\" textposition=\"R\" textmirror=\"N\" />\n"
                   "<text layer=\"SilkTop\" point1=\"0,0\" text=\"\" height=\"1\" bold=\"N\" "
                   "italic=\"N\" textposition=\"R\" textmirror=\"N\" />\n"
                   "</document>\n</korvelproject>\n";
        io_message error;
        auto p = load_xml(xml, &error);
        QVERIFY2(p, qPrintable(error.text));
        // Missing settings take the factory values; present ones are read.
        QCOMPARE(p->settings.integer(ds_PCB_grid_snap), int('N'));
        QCOMPARE(p->settings.colour(ds_PCB_colour_via), QColor(0, 0, 255));
        QCOMPARE(p->settings.colour(ds_SCH_colour_page), QColor(255, 255, 255));

        myDocument *sheet = p->document(0);
        const QVector<myObject *> &sch = sheet->objects();
        QCOMPARE(sch.size(), 3);
        QCOMPARE(sch.at(0)->type, quint8(obj_wire)); // layer 2 before layer 0
        QCOMPARE(sch.at(0)->penwidth, double(p->settings.typed.sch_pen_width_wire));
        QCOMPARE(sheet->nodes.at(0)->wires.size(), 1);
        QCOMPARE(sch.at(1)->points.size(), 2); // a final unpaired item is ignored
        QCOMPARE(sch.at(1)->penwidth, 1600.0);
        QCOMPARE(sch.at(2)->text_height, qint8(127));

        myDocument *board = p->document(1);
        QCOMPARE(board->origin, QPoint(5, 6));
        const QVector<myObject *> &pcb = board->objects();
        // Highest layer first; equal layers keep file order.
        QCOMPARE(pcb.size(), 4);
        QCOMPARE(int(pcb.at(0)->layer), int(layer_help));
        QCOMPARE(pcb.at(1)->type, quint8(obj_via));
        QCOMPARE(pcb.at(1)->width, 600);
        QCOMPARE(pcb.at(1)->height, 600);
        QCOMPARE(pcb.at(1)->shape, quint8(0));
        QCOMPARE(board->nodes.at(0)->net, 7);
        QCOMPARE(board->nodes.at(0)->object, pcb.at(1));
        QVERIFY(!pcb.at(1)->bounding_rect.isNull()); // geometry computed as objects are read
        QCOMPARE(int(pcb.at(2)->layer), int(layer_silk_top));
        QCOMPARE(int(pcb.at(3)->layer), int(layer_paste_top));
    }

    // Pen width names are written in the current language and read in it and in English.
    void pen_width_names_in_any_language() {
        fake_translator german;
        QCoreApplication::installTranslator(&german);
        std::unique_ptr<myProject> sym = make_example_symbol(QStringLiteral("capacitor"));
        const QByteArray xml = xml_of(*sym);
        QVERIFY(xml.contains("penwidth=\"Halbfett\""));
        io_message error;
        auto translated = load_xml(xml, &error);
        QByteArray english = xml;
        english.replace("Halbfett", "SemiBold");
        auto from_english = load_xml(english, &error);
        QCoreApplication::removeTranslator(&german);
        QVERIFY(translated && from_english);
        QCOMPARE(dump_project(*translated), dump_project(*sym));
        QCOMPARE(dump_project(*from_english), dump_project(*sym));
    }

    void import_symbol_into_sheet() {
        const QString dir = korvel_test::make_temp_dir(QStringLiteral("import"));
        io_message error;
        const QString sym_path = dir + QStringLiteral("/LED.ssf");
        auto sym = make_example_symbol(QStringLiteral("led"));
        QVERIFY(design_writer::write_design_file(sym_path, *sym, &error));

        std::unique_ptr<myProject> p = make_example_project();
        myDocument *sheet = p->document(0);
        const QStringList before = dump_project(*p);
        const int nodes = sheet->nodes.size();
        const int objects = sheet->object_count();
        myComponent *c = xml_sax_handler::import_file(sym_path, sheet, p->settings, &error);
        QVERIFY2(c, qPrintable(error.text));
        QCOMPARE(sheet->components.last(), c);
        QCOMPARE(c->name, QStringLiteral("D***"));
        QCOMPARE(c->value, QStringLiteral("LED"));
        QCOMPARE(c->part, 1);
        QCOMPARE(sheet->nodes.size(), nodes + 2);
        QCOMPARE(sheet->object_count(), objects + c->objects.size());
        for (const myObject *o : c->objects) {
            QCOMPARE(o->comp, c);
            if (o->type == obj_pin)
                QVERIFY(sheet->nodes.indexOf(o->node1) >= nodes);
        }

        // A footprint cannot be placed on a sheet, nor a project anywhere: nothing changes.
        auto fp = make_example_footprint(QStringLiteral("led"));
        const QString fp_path = dir + QStringLiteral("/LED.pff");
        QVERIFY(design_writer::write_design_file(fp_path, *fp, &error));
        const QString prj_path = dir + QStringLiteral("/x.kvl");
        QVERIFY(design_writer::write_design_file(prj_path, *p, &error));
        const QStringList after_import = dump_project(*p);
        QVERIFY(!xml_sax_handler::import_file(fp_path, sheet, p->settings, &error));
        QCOMPARE(error.text, QStringLiteral("The file %1 is not a symbol file: only symbols can "
                                            "be placed on a sheet.")
                                 .arg(fp_path));
        error = io_message();
        QVERIFY(!xml_sax_handler::import_file(prj_path, p->document(1), p->settings, &error));
        QCOMPARE(error.text, QStringLiteral("The file %1 is not a footprint file: only "
                                            "footprints can be placed on a board.")
                                 .arg(prj_path));
        QCOMPARE(dump_project(*p), after_import);
        QVERIFY(after_import != before);

        // A symbol file that breaks half-way leaves no half-built component behind.
        QByteArray xml = xml_of(*sym);
        xml.replace("<pin layer=\"Normal\" node1=\"1\"", "<pin layer=\"Normal\" node1=\"9\"");
        QVERIFY(!xml_sax_handler::import_bytes(design_codec::encode(xml), sym_path, sheet,
                                               p->settings, &error));
        QVERIFY(error.text.contains(QStringLiteral("Wrong attribute value (node1=9).")));
        QCOMPARE(dump_project(*p), after_import);

        // An import brings its component and nothing beside it.
        xml = xml_of(*sym);
        xml.replace("</symbol>\n", "</symbol>\n<node index=\"2\" point=\"0,0\" />\n");
        QVERIFY(!xml_sax_handler::import_bytes(design_codec::encode(xml), sym_path, sheet,
                                               p->settings, &error));
        QVERIFY(error.text.endsWith(QStringLiteral("Unexpected node")));
        QCOMPARE(dump_project(*p), after_import);
    }

    void write_failure_is_reported() {
        std::unique_ptr<myProject> p = make_example_project();
        io_message error;
        const QString path = korvel_test::temp_root() + QStringLiteral("/missing/dir/x.kvl");
        QVERIFY(!design_writer::write_design_file(path, *p, &error));
        QCOMPARE(error.title, QStringLiteral("Korvel"));
        QVERIFY(error.text.startsWith(QStringLiteral("Cannot write file ")));
        QVERIFY(error.text.contains(QStringLiteral("x.kvl:\n")));
        QVERIFY(error.text.endsWith(QLatin1Char('.')));
    }

    void sheet_date_refreshed_when_modified() {
        std::unique_ptr<myProject> p = make_example_project();
        QByteArray kept = design_writer::design_xml(*p);
        QVERIFY(kept.contains(" date=\"1 December 2026\""));
        const QString today = QDate::currentDate().toString(QStringLiteral("d MMMM yyyy"));
        QByteArray changed = design_writer::design_xml(
            *p, QString::fromLatin1(design_file_version),
            [](const myDocument *d) { return d->name == QLatin1String("Schematic 1"); });
        QVERIFY(changed.contains(" date=\"" + today.toUtf8() + "\""));
        QCOMPARE(p->document(0)->labelling[lab_date].text, today);
    }
};

KORVEL_TEST_MAIN(test_design_files)
#include "test_design_files.moc"
