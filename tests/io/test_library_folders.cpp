// Device lists of library symbols, the footprint paths a library file may name, and the walk
// and index of the library folders.
#include "tests/support/test_main.h"

#include "io/design_writer.h"
#include "io/device_list.h"
#include "io/library_index.h"
#include "model/myProject.h"

#include <QDir>
#include <QFile>

namespace {

// A symbol file with the given device list (and nothing drawn).
void write_symbol(const QString &path, const QString &devices) {
    // The symbol goes through the real writer, so the readers under test meet the file form the
    // program itself produces; write_plain() is for files that are not in that form.
    myProject p;
    p.file_type = file_symbol;
    myDocument *doc = p.add_document(doc_sch, QStringLiteral("U***"));
    doc->own_component = doc->new_component();
    doc->own_component->alias = QStringLiteral("U");
    // The list is stored as one text of names and paths in turn, separated by semicolons, with no
    // check here; tests pass odd lists on purpose.
    doc->own_component->devices = devices;
    io_message error;
    QVERIFY2(design_writer::write_design_file(path, p, &error), qPrintable(error.text));
}

// Puts the bytes down untouched, for files whose contents do not matter or must not be a proper
// design file.
void write_plain(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A folder gets a slash at its end so that it cannot be taken for a file of the same name. Sorting
// makes the comparison independent of the order in which the walk found the entries.
QStringList paths_of(const QVector<library_entry> &entries) {
    QStringList out;
    for (const library_entry &e : entries)
        out.append(e.relative_path + (e.folder ? QStringLiteral("/") : QString()));
    out.sort();
    return out;
}

} // namespace

class test_library_folders : public QObject {
    Q_OBJECT
private slots:
    // In these rows own_row is true just where the list comes to one complete pair, and unpaired
    // where a name is left without a path.
    void split_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("pairs"); // name=path
        QTest::addColumn<bool>("own_row");
        QTest::addColumn<bool>("unpaired");
        QTest::newRow("two devices")
            << "DIP8;DIP/DIP8.pff;SO8;SMD/SO8.pff"
            << QStringList{"DIP8=DIP/DIP8.pff", "SO8=SMD/SO8.pff"} << false << false;
        QTest::newRow("one device")
            << "R;R_0805.pff" << QStringList{"R=R_0805.pff"} << true << false;
        // Empty items go before the pairing. Pairing by position first would join A with the empty
        // item after it instead of with a.pff.
        QTest::newRow("empty items dropped")
            << ";;A;;a.pff;" << QStringList{"A=a.pff"} << true << false;
        // A name alone makes no device, but it is reported as unpaired, not silently lost.
        QTest::newRow("single item") << "LONELY" << QStringList{} << false << true;
        // The pairs before the leftover C stay usable.
        QTest::newRow("odd count")
            << "A;a.pff;B;b.pff;C" << QStringList{"A=a.pff", "B=b.pff"} << false << true;
        // An empty list is not an unpaired one: a symbol may have no devices.
        QTest::newRow("none") << "" << QStringList{} << false << false;
    }
    void split() {
        QFETCH(QString, text);
        QFETCH(QStringList, pairs);
        const device_list list = split_device_list(text);
        QStringList got;
        for (const device_entry &d : list.devices)
            got.append(d.name + QLatin1Char('=') + d.footprint_path);
        QCOMPARE(got, pairs);
        // QTEST fetches the expected value from the named column itself, which is why these two
        // columns have no QFETCH above.
        QTEST(list.on_symbol_row(), "own_row");
        QTEST(list.unpaired(), "unpaired");
    }

    void footprint_names_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::newRow("folder") << "SMD/SO8.pff"
                                << "SO8";
        QTest::newRow("top") << "SO8.pff"
                             << "SO8";
        // Just the last extension is cut off: the name is "SOT-23.5", not "SOT-23".
        QTest::newRow("dotted") << "a/SOT-23.5.pff"
                                << "SOT-23.5";
    }
    void footprint_names() {
        QFETCH(QString, path);
        QTEST(footprint_name(path), "name");
    }

    void library_paths_data() {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<QString>("expected"); // empty: refused
        QTest::newRow("plain") << "SMD/SO8.pff"
                               << "/lib/SMD/SO8.pff";
        // The doubled slash is folded into one in the result.
        QTest::newRow("double slash") << "SMD//SO8.pff"
                                      << "/lib/SMD/SO8.pff";
        QTest::newRow("absolute") << "/etc/passwd"
                                  << "";
        // On Linux this would be an ordinary relative name; it is refused there as well.
        QTest::newRow("drive") << "C:/x.pff"
                               << "";
        QTest::newRow("climbs") << "../x.pff"
                                << "";
        // Looking at the start of the path is not enough: from /lib/SMD two steps up lead to the
        // parent of /lib.
        QTest::newRow("climbs inside") << "SMD/../../x.pff"
                                       << "";
        // Backslashes count as separators here, though Linux allows them within a file name, so
        // this climbs out like the row above.
        QTest::newRow("backslashes") << "SMD\\..\\..\\x.pff"
                                     << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void library_paths() {
        QFETCH(QString, relative);
        QFETCH(QString, expected);
        QString refusal;
        // These rows are about the text of the path; /lib need not exist on the machine running
        // the test.
        QCOMPARE(library_file_path(QStringLiteral("/lib"), relative, &refusal), expected);
        // Exactly one of the two is filled: a path without a refusal, or a refusal with an empty
        // path.
        QCOMPARE(refusal.isEmpty(), !expected.isEmpty());
        // The message must quote the refused path so that the user can find it in the library
        // file; with an empty path there is nothing to quote.
        if (!relative.isEmpty() && expected.isEmpty())
            QVERIFY(refusal.contains(relative));
    }

    // Links inside the library are followed; a file or folder link that leads out of it is
    // refused however harmless its text looks, also when the library folder is itself reached
    // through a link.
    void library_paths_through_links_data() {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("plain file") << "SMD/SO8.pff" << true;
        QTest::newRow("link to a file inside") << "alias.pff" << true;
        QTest::newRow("link to a folder inside") << "inner/SO8.pff" << true;
        QTest::newRow("link to a file outside") << "secret.pff" << false;
        QTest::newRow("link to a folder outside") << "outer/secret.pff" << false;
        // The link leads to the folder that holds both lib and outside, so it leaves the library
        // although it names no file itself.
        QTest::newRow("link to the library's parent") << "up/outside/secret.pff" << false;
        // The check is about where a path leads, not whether a file is there: a missing file still
        // gives its path.
        QTest::newRow("missing file") << "SMD/none.pff" << true;
    }
    void library_paths_through_links() {
        QFETCH(QString, relative);
        QFETCH(bool, allowed);
        const QString dir = korvel_test::make_temp_dir(QStringLiteral("links"));
        const QString lib = dir + QStringLiteral("/lib");
        QVERIFY(QDir().mkpath(lib + QStringLiteral("/SMD")));
        // The folder outside lies beside lib and its file does exist, so a refusal cannot come
        // from a link that leads nowhere.
        QVERIFY(QDir().mkpath(dir + QStringLiteral("/outside")));
        write_plain(lib + QStringLiteral("/SMD/SO8.pff"), "inside");
        write_plain(dir + QStringLiteral("/outside/secret.pff"), "outside");
        QVERIFY(
            QFile::link(lib + QStringLiteral("/SMD/SO8.pff"), lib + QStringLiteral("/alias.pff")));
        QVERIFY(QFile::link(lib + QStringLiteral("/SMD"), lib + QStringLiteral("/inner")));
        QVERIFY(QFile::link(dir + QStringLiteral("/outside/secret.pff"),
                            lib + QStringLiteral("/secret.pff")));
        QVERIFY(QFile::link(dir + QStringLiteral("/outside"), lib + QStringLiteral("/outer")));
        QVERIFY(QFile::link(dir, lib + QStringLiteral("/up")));
        QVERIFY(QFile::link(lib, dir + QStringLiteral("/lib-link")));
        // The library's own path must be resolved before comparing, too; otherwise everything
        // reached through lib-link would seem to lie outside it.
        for (const QString &folder : {lib, dir + QStringLiteral("/lib-link")}) {
            QString refusal;
            const QString path = library_file_path(folder, relative, &refusal);
            QCOMPARE(path.isEmpty(), !allowed);
            QCOMPARE(refusal.isEmpty(), allowed);
            // The result keeps the caller's spelling and not the resolved target: alias.pff comes
            // back as alias.pff in the given folder, not as SMD/SO8.pff.
            if (allowed)
                QCOMPARE(path, folder + QLatin1Char('/') + relative);
            else
                QVERIFY2(refusal.contains(QStringLiteral("symbolic link")), qPrintable(refusal));
        }
    }

    void read_devices() {
        const QString dir = korvel_test::make_temp_dir(QStringLiteral("devices"));
        const QString symbol = dir + QStringLiteral("/op.ssf");
        write_symbol(symbol, QStringLiteral("DIP8;DIP/DIP8.pff;SO8;SMD/SO8.pff"));
        QString text;
        io_message error;
        // There are three outcomes to tell apart: true with the list, false with an empty error
        // for a file in another form, and false with an error text for a file that cannot be read.
        QVERIFY(xml_sax_handler_read_devices::read_devices(symbol, &text, &error));
        QCOMPARE(text, QStringLiteral("DIP8;DIP/DIP8.pff;SO8;SMD/SO8.pff"));

        const QString plain = dir + QStringLiteral("/plain.ssf");
        // The text does hold a devices attribute, but the file is plain XML and not in the form
        // the writer produces, so no list is taken from it.
        write_plain(plain, "<korvelschsymbol><symbol devices=\"A;a.pff\"/></korvelschsymbol>");
        QVERIFY(!xml_sax_handler_read_devices::read_devices(plain, &text, &error));
        QVERIFY(error.text.isEmpty());

        QVERIFY(!xml_sax_handler_read_devices::read_devices(dir + QStringLiteral("/none.ssf"),
                                                            &text, &error));
        QCOMPARE(error.title, QStringLiteral("Error"));
        QVERIFY(error.text.startsWith(QStringLiteral("Cannot read file")));
    }

    // Folders and only the files of the mode; a link back to an ancestor is walked once; the
    // index reads again only the files that changed.
    void walk_and_index() {
        const QString dir = korvel_test::make_temp_dir(QStringLiteral("walk"));
        QDir(dir).mkpath(QStringLiteral("Passive/Chip"));
        write_symbol(dir + QStringLiteral("/Passive/R.ssf"), QStringLiteral("0805;R_0805.pff"));
        write_symbol(dir + QStringLiteral("/Passive/Chip/C.ssf"), QString());
        // The extension is matched without regard to case, so U.SSF counts as a symbol. Its list
        // leaves B without a path.
        write_symbol(dir + QStringLiteral("/U.SSF"), QStringLiteral("A;a.pff;B"));
        write_plain(dir + QStringLiteral("/readme.txt"), "not a part");
        write_plain(dir + QStringLiteral("/Passive/fp.pff"), "x");
        // Following this link blindly would go from Passive to Chip to loop and round again
        // without end. The expected list has no entry for loop.
        QVERIFY(QFile::link(dir + QStringLiteral("/Passive"),
                            dir + QStringLiteral("/Passive/Chip/loop")));

        // The second argument picks the mode: true collects symbol files, false footprint files.
        library_index symbols(dir, true);
        const QStringList expected{"Passive/", "Passive/Chip/", "Passive/Chip/C.ssf",
                                   "Passive/R.ssf", "U.SSF"};
        QCOMPARE(paths_of(symbols.refresh()), expected);
        // files_read() tells what the last refresh alone read, so it goes 3, 0, 1 in this test and
        // does not add up.
        QCOMPARE(symbols.files_read(), 3);
        for (const library_entry &e : symbols.entries()) {
            if (e.folder)
                continue;
            // An entry at the top has a negative parent, as U.SSF does; Passive/R.ssf has one of 0
            // or more.
            QCOMPARE(e.parent >= 0, e.relative_path.contains(QLatin1Char('/')));
            if (e.name == QLatin1String("R"))
                QVERIFY(e.devices.on_symbol_row());
            if (e.name == QLatin1String("U"))
                QVERIFY(e.devices.unpaired());
        }

        QCOMPARE(paths_of(symbols.refresh()), expected);
        QCOMPARE(symbols.files_read(), 0);
        // Only R.ssf is written again, and its list grows from one pair to two, so both the count
        // and the entry must change.
        write_symbol(dir + QStringLiteral("/Passive/R.ssf"),
                     QStringLiteral("0805;R_0805.pff;0603;R_0603.pff"));
        symbols.refresh();
        QCOMPARE(symbols.files_read(), 1);
        // A count of 1 alone would not show that the new list replaced the old one in the entry.
        for (const library_entry &e : symbols.entries())
            if (e.name == QLatin1String("R"))
                QCOMPARE(e.devices.devices.size(), 2);

        // The same tree in the other mode: folders are listed even if they hold no footprint, as
        // Passive/Chip/ does, while the symbols and readme.txt drop out.
        library_index footprints(dir, false);
        QCOMPARE(paths_of(footprints.refresh()),
                 QStringList({"Passive/", "Passive/Chip/", "Passive/fp.pff"}));
    }
};

KORVEL_TEST_MAIN(test_library_folders)
#include "test_library_folders.moc"
