// The user manual against the program: its index of commands names every command of the main
// window with the window's own text and shortcut, and each entry leads to the command's
// description.
#include "tests/support/test_main.h"
#include "korvel_paths.h"

#include "app/win_main.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMap>
#include <QRegularExpression>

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

KORVEL_GUI_TEST_MAIN(test_manual)
#include "test_manual.moc"
