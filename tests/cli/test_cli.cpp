// korvel-cli's own surface: help, version, unknown commands, the option rules that every verb
// shares, each command's help and the manual page made from the same texts.
#include "tests/support/test_main.h"

#include <QRegularExpression>

#include <sys/stat.h>

namespace {

// Runs korvel-cli through the shell with its stdout on `target`: "/dev/full", or "pipe" for a
// pipe whose reader has gone (a FIFO opened for reading and writing, then the reading side
// closed, so that no write can succeed whatever the timing).
korvel_test::cli_result run_cli_with_stdout(const QStringList &args, const QString &target) {
    const QString dir = korvel_test::make_temp_dir(QStringLiteral("stdout"));
    QString script;
    if (target == QLatin1String("pipe")) {
        const QString fifo = dir + QStringLiteral("/fifo");
        if (::mkfifo(QFile::encodeName(fifo).constData(), 0600) != 0)
            return {};
        script = QStringLiteral("exec 3<>'%1' 4>'%1' 3<&-; exec \"$0\" \"$@\" >&4 4>&-").arg(fifo);
    } else {
        script = QStringLiteral("exec \"$0\" \"$@\" >'%1'").arg(target);
    }
    QProcess p;
    p.start(QStringLiteral("/bin/sh"),
            QStringList{QStringLiteral("-c"), script, korvel_test::cli_path()} + args);
    korvel_test::cli_result r;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.exit_code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

// The commands, as the program's --help lists them.
QStringList listed_commands() {
    QStringList list;
    const QString help = korvel_test::run_cli({QStringLiteral("--help")}).out;
    const QString commands =
        help.section(QStringLiteral("Commands:\n"), 1).section(QStringLiteral("\n\n"), 0, 0);
    for (const QString &line : commands.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        list << line.trimmed().section(QLatin1Char(' '), 0, 0);
    }
    return list;
}

} // namespace

class test_cli : public QObject {
    Q_OBJECT

    static QString example() {
        return korvel_test::repo_data(QStringLiteral("Examples/example.kvl"));
    }

private slots:
    void version_and_help() {
        auto v = korvel_test::run_cli({QStringLiteral("--version")});
        QCOMPARE(v.exit_code, 0);
        QVERIFY(v.out.startsWith(QStringLiteral("korvel-cli ")));
        auto h = korvel_test::run_cli({QStringLiteral("--help")});
        QCOMPARE(h.exit_code, 0);
        QVERIFY(h.out.contains(QStringLiteral("Usage: korvel-cli")));
    }
    // Every argument and option a command's synopsis names is described in its --help, which
    // also states the exit status; the commands are taken from the program, so that a new one
    // is checked too.
    void command_help_data() {
        QTest::addColumn<QString>("name");
        const QStringList commands = listed_commands();
        QVERIFY(commands.size() >= 8);
        for (const QString &c : commands)
            QTest::newRow(qPrintable(c)) << c;
    }
    void command_help() {
        QFETCH(QString, name);
        const auto r = korvel_test::run_cli({name, QStringLiteral("--help")});
        QCOMPARE(r.exit_code, 0);
        QVERIFY2(r.out.startsWith(QStringLiteral("Usage: korvel-cli ") + name), qPrintable(r.out));
        QVERIFY2(r.out.contains(QStringLiteral("Exit status: 0 ")), qPrintable(r.out));
        // Options and the arguments that are not an option's value each start a line of the
        // help's argument list.
        const QString synopsis = r.out.section(QLatin1Char('\n'), 0, 0).mid(18);
        QStringList terms;
        bool value_next = false;
        for (QString token : synopsis.split(QLatin1Char(' '), Qt::SkipEmptyParts).mid(1)) {
            token.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
            if (token.startsWith(QLatin1String("--"))) {
                terms << token.section(QLatin1Char('='), 0, 0);
                value_next = true;
            } else {
                if (!value_next && token.contains(QRegularExpression(QStringLiteral("^[A-Z]"))))
                    terms << token;
                value_next = false;
            }
        }
        QVERIFY(!terms.isEmpty());
        for (const QString &term : terms) {
            QVERIFY2(
                r.out.contains(QStringLiteral("\n") + term + QLatin1Char(' ')),
                qPrintable(name + QStringLiteral(": ") + term + QStringLiteral(" undescribed")));
        }
        // Asking for help never runs the command.
        QVERIFY(r.err.isEmpty());
    }
    // The manual page is well-formed troff and has a section for every command.
    void manual_page() {
        const auto r = korvel_test::run_cli({QStringLiteral("--man")});
        QCOMPARE(r.exit_code, 0);
        for (QString c : listed_commands())
            QVERIFY2(r.out.contains(QStringLiteral(".SS \"") +
                                    c.replace(QLatin1Char('-'), QStringLiteral("\\-"))),
                     qPrintable(c));
        QProcess groff;
        groff.start(QStringLiteral("groff"),
                    {QStringLiteral("-man"), QStringLiteral("-ww"), QStringLiteral("-z")});
        if (!groff.waitForStarted())
            QSKIP("groff (Debian package groff-base) is not installed");
        groff.write(r.out.toUtf8());
        groff.closeWriteChannel();
        QVERIFY(groff.waitForFinished());
        QCOMPARE(groff.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(groff.readAllStandardError()), QString());
    }
    // Without a command the usage is the error: on stderr, exit 2; asked for, it is the output.
    void no_arguments_is_an_error() {
        const auto r = korvel_test::run_cli({});
        QCOMPARE(r.exit_code, 2);
        QVERIFY(r.out.isEmpty());
        QVERIFY2(r.err.startsWith(QStringLiteral("Usage: korvel-cli COMMAND")), qPrintable(r.err));
        QCOMPARE(r.err, korvel_test::run_cli({QStringLiteral("--help")}).out);
    }

    // A report that cannot be delivered is a failure: a full device or a reader that has gone
    // ends with exit 2 and the system's reason, whatever the verb would have returned.
    void stdout_that_cannot_be_written_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("reason");
        const QStringList verbs[] = {
            {QStringLiteral("info"), example()},
            {QStringLiteral("report"), example()},
            // A clearance that every pair of pads violates: exit 1 when the lines get out.
            {QStringLiteral("drc"), example(), QStringLiteral("--clearance-line=2inch")},
            {QStringLiteral("--help")},
        };
        for (const QStringList &args : verbs) {
            QTest::newRow(qPrintable(args.first() + QStringLiteral(" > /dev/full")))
                << args << QStringLiteral("/dev/full") << QStringLiteral("No space left on device");
            QTest::newRow(qPrintable(args.first() + QStringLiteral(" | closed pipe")))
                << args << QStringLiteral("pipe") << QStringLiteral("Broken pipe");
        }
    }
    void stdout_that_cannot_be_written() {
        QFETCH(QStringList, args);
        QFETCH(QString, target);
        QFETCH(QString, reason);
        const auto r = run_cli_with_stdout(args, target);
        QCOMPARE(r.exit_code, 2);
        QVERIFY2(r.err.contains(QStringLiteral("Cannot write to standard output:\n") + reason),
                 qPrintable(r.err));
    }

    // Bytes that are not text in the system's encoding cannot name a file: say so rather than
    // "No such file or directory".
    void undecodable_file_name() {
        const QString dir = korvel_test::make_temp_dir(QStringLiteral("undecodable"));
        QProcess p;
        p.setWorkingDirectory(dir);
        p.start(QStringLiteral("/bin/sh"),
                {QStringLiteral("-c"),
                 QStringLiteral("exec \"$0\" info \"$(printf 'bad\\377.kvl')\""),
                 korvel_test::cli_path()});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 2);
        const QString err = QString::fromLocal8Bit(p.readAllStandardError());
        QVERIFY2(err.contains(QStringLiteral("is not valid UTF-8 text")), qPrintable(err));
        QVERIFY2(!err.contains(QStringLiteral("No such file")), qPrintable(err));
    }

    void unknown_command_fails() {
        auto r = korvel_test::run_cli({QStringLiteral("no-such-command")});
        QCOMPARE(r.exit_code, 2);
        QVERIFY(r.err.contains(QStringLiteral("unknown command")));
    }

    void verb_help() {
        // Help wins over everything else on the line and writes nothing.
        const QString dir = korvel_test::make_temp_dir(QStringLiteral("help"));
        auto r = korvel_test::run_cli({QStringLiteral("bom"), example(), QStringLiteral("--help"),
                                       QStringLiteral("--out"), dir + QStringLiteral("/bom.txt")});
        QCOMPARE(r.exit_code, 0);
        QVERIFY2(r.out.startsWith(QStringLiteral("Usage: korvel-cli bom FILE")), qPrintable(r.out));
        QVERIFY(r.out.contains(QStringLiteral("--grouped")));
        QVERIFY(!QFile::exists(dir + QStringLiteral("/bom.txt")));
    }

    // Every wrong command line exits 2, names what is wrong, shows the usage, and writes nothing.
    void wrong_command_lines_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        const QString out = QStringLiteral("out.kvl");
        QTest::newRow("unknown option")
            << QStringList{"resave", example(), "--bogus"} << "unknown option --bogus";
        QTest::newRow("unknown option with value")
            << QStringList{"gerber", example(), ".", "--layer=Board"} << "unknown option --layer";
        QTest::newRow("repeated option")
            << QStringList{"bom", example(), "--out", "a.txt", "--out", "b.txt"}
            << "--out is given more than once";
        QTest::newRow("repeated flag") << QStringList{"bom", example(), "--grouped", "--grouped"}
                                       << "--grouped is given more than once";
        QTest::newRow("repeated in both forms")
            << QStringList{"gerber", example(), ".", "--layers=Board", "--layers", "Help"}
            << "--layers is given more than once";
        QTest::newRow("missing value")
            << QStringList{"bom", example(), "--out"} << "--out needs a value";
        QTest::newRow("option as value")
            << QStringList{"drc", example(), "--clearance-line", "--clearance-via", "5"}
            << "--clearance-line needs a value";
        QTest::newRow("value to a flag")
            << QStringList{"bom", example(), "--grouped=yes"} << "--grouped takes no value";
        QTest::newRow("too many") << QStringList{"resave", example(), out, "extra"}
                                  << "unexpected argument \"extra\"";
        QTest::newRow("too few") << QStringList{"drill", example()} << "missing arguments";
        QTest::newRow("short option")
            << QStringList{"info", "-x", example()} << "unknown option -x";
    }
    void wrong_command_lines() {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        const QString dir = korvel_test::make_temp_dir(QStringLiteral("wrong"));
        const auto r = korvel_test::run_cli(args, dir);
        QCOMPARE(r.exit_code, 2);
        QVERIFY2(r.err.contains(QStringLiteral("korvel-cli %1: %2").arg(args.first(), message)),
                 qPrintable(r.err));
        QVERIFY2(r.err.contains(QStringLiteral("Usage: korvel-cli ") + args.first()),
                 qPrintable(r.err));
        QVERIFY(r.out.isEmpty());
        QCOMPARE(QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
    }

    void double_dash_ends_the_options() {
        // A file whose name starts with "--" can still be named.
        const QString dir = korvel_test::make_temp_dir(QStringLiteral("dashes"));
        const auto r = korvel_test::run_cli(
            {QStringLiteral("resave"), QStringLiteral("--"), example(), QStringLiteral("--odd")},
            dir);
        QVERIFY2(r.exit_code == 0, qPrintable(r.err));
        QVERIFY(QFile::exists(dir + QStringLiteral("/--odd")));
    }
};

KORVEL_TEST_MAIN(test_cli)
#include "test_cli.moc"
