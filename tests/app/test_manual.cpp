// The user manual against the program: its index of commands names every command of the main
// window with the window's own text and shortcut, and each entry leads to the command's
// description. Help > User Manual (F1) hands the manual to the browser, or shows it in the
// built-in reader when no browser takes it.
#include "tests/support/test_main.h"
#include "korvel_paths.h"

#include "app/win_main.h"
#include "app/win_manual_viewer.h"
#include "model/data_folders.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTextBrowser>

namespace {

const QString manual_dir = QStringLiteral(KORVEL_SOURCE_DIR "/docs/manual/");

QString read_page(const QString &name) {
    QFile f(manual_dir + name);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

struct entry {
    QString page, text, shortcut;
};

// The rows of the index: <tr><td><a href="PAGE#NAME">TEXT</a></td><td>SHORTCUT</td></tr>.
QMap<QString, entry> index_rows(const QString &html) {
    QMap<QString, entry> rows;
    static const QRegularExpression row(QStringLiteral(
        R"re(<tr><td><a href="([^"#]+)#([^"]+)">([^<]*)</a></td><td>([^<]*)</td></tr>)re"));
    auto it = row.globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        rows.insert(m.captured(2), {m.captured(1), m.captured(3), m.captured(4)});
    }
    return rows;
}

QString row_text(const QString &name, const entry &e) {
    return QStringLiteral("<tr><td><a href=\"%1#%2\">%3</a></td><td>%4</td></tr>")
        .arg(e.page, name, e.text, e.shortcut);
}

} // namespace

class test_manual : public QObject {
    Q_OBJECT
private slots:
    void index_lists_every_command();
    void f1_opens_the_manual_data();
    void f1_opens_the_manual();
    void help_is_disabled_without_a_manual();
    void installed_manual_is_found();
};

void test_manual::index_lists_every_command() {
    win_main window;
    // Every command with a text: menu entries, tool-bar buttons and pop-up entries. The
    // keyboard-only actions have no text and are described on the tools page.
    QMap<QString, entry> commands;
    for (QAction *a : window.findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (a->text().isEmpty() || a->objectName().isEmpty())
            continue;
        commands.insert(a->objectName(), {QString(), a->text().remove(QLatin1Char('&')),
                                          a->shortcut().toString(QKeySequence::PortableText)});
    }
    QVERIFY(commands.size() > 80);

    const QString html = read_page(QStringLiteral("commands.html"));
    QVERIFY2(!html.isEmpty(), "docs/manual/commands.html cannot be read");
    const QMap<QString, entry> rows = index_rows(html);

    QStringList faults;
    for (auto it = commands.cbegin(); it != commands.cend(); ++it) {
        const auto row = rows.find(it.key());
        if (row == rows.end()) {
            entry e = it.value();
            e.page = QStringLiteral("PAGE.html");
            faults << QStringLiteral("missing: ") + row_text(it.key(), e);
        } else if (row->text != it->text || row->shortcut != it->shortcut) {
            faults << QStringLiteral("%1: the window says \"%2\" %3, the index \"%4\" %5")
                          .arg(it.key(), it->text, it->shortcut, row->text, row->shortcut);
        }
    }
    for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
        if (!commands.contains(it.key()))
            faults << QStringLiteral("not a command of the window: ") + it.key();
        // The entry's page describes the command under its name.
        const QString page = read_page(it->page);
        if (!page.contains(QStringLiteral("id=\"%1\"").arg(it.key())))
            faults << QStringLiteral("%1 has no id=\"%2\"").arg(it->page, it.key());
    }
    // One line each: a failure message alone would be cut short.
    for (const QString &fault : qAsConst(faults))
        qWarning("%s", qPrintable(fault));
    QVERIFY2(faults.isEmpty(), "the index of commands differs from the window's commands");
}

namespace {

// A small manual: a contents page linking to a second page.
QString write_manual() {
    const QString dir = korvel_test::make_temp_dir(QStringLiteral("manual"));
    QFile index(dir + QStringLiteral("/index.html"));
    index.open(QIODevice::WriteOnly);
    index.write(
        "<html><body><h1>Contents page</h1><a href=\"tools.html#keys\">Keys</a></body></html>");
    QFile tools(dir + QStringLiteral("/tools.html"));
    tools.open(QIODevice::WriteOnly);
    tools.write("<html><body><h1>Tools page</h1><h2 id=\"keys\">Keys</h2></body></html>");
    return dir + QStringLiteral("/index.html");
}

} // namespace

void test_manual::f1_opens_the_manual_data() {
    QTest::addColumn<bool>("browser_found");
    QTest::newRow("browser") << true;
    QTest::newRow("no browser: built-in reader") << false;
}

void test_manual::f1_opens_the_manual() {
    QFETCH(bool, browser_found);
    const QString index = write_manual();
    win_main window;
    QList<QUrl> asked;
    window.dialogs.open_url = [&](const QUrl &url) {
        asked << url;
        return browser_found;
    };
    window.set_manual(index);
    QVERIFY(window.act_help_user_manual->isEnabled());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QTest::keyClick(&window, Qt::Key_F1);
    QCOMPARE(asked, QList<QUrl>{QUrl::fromLocalFile(index)});
    win_manual_viewer *reader = window.manual_reader();
    if (browser_found) {
        QVERIFY(!reader);
        return;
    }
    QVERIFY(reader && reader->isVisible());
    QTextBrowser *text = reader->browser();
    QCOMPARE(text->source(), QUrl::fromLocalFile(index));
    QVERIFY(text->toPlainText().contains(QStringLiteral("Contents page")));
    // A link of the manual leads to its page in the reader, and Back returns.
    text->setSource(QUrl(QStringLiteral("tools.html#keys")));
    QVERIFY(text->toPlainText().contains(QStringLiteral("Tools page")));
    QVERIFY(text->isBackwardAvailable());
    // F1 again shows the same reader, not a second one.
    QTest::keyClick(&window, Qt::Key_F1);
    QCOMPARE(window.manual_reader(), reader);
    QCOMPARE(window.findChildren<win_manual_viewer *>().size(), 1);
}

void test_manual::help_is_disabled_without_a_manual() {
    win_main window;
    int asked = 0;
    window.dialogs.open_url = [&](const QUrl &) {
        ++asked;
        return true;
    };
    window.set_manual(korvel_test::temp_root() + QStringLiteral("/no-such/index.html"));
    QVERIFY(!window.act_help_user_manual->isEnabled());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::keyClick(&window, Qt::Key_F1);
    QCOMPARE(asked, 0);
    QVERIFY(!window.manual_reader());
}

void test_manual::installed_manual_is_found() {
    const QString base = korvel_test::make_temp_dir(QStringLiteral("share-korvel"));
    QVERIFY(QDir(base).mkpath(QStringLiteral("manual")));
    QFile page(base + QStringLiteral("/manual/index.html"));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.close();
    QCOMPARE(data_folders(base).manual(), base + QStringLiteral("/manual/index.html"));
}

KORVEL_GUI_TEST_MAIN(test_manual)
#include "test_manual.moc"
