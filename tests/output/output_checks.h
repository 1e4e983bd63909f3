#pragma once
// Checks shared by the output tests: golden files (re-blessed with KORVEL_BLESS=1, see
// tests/data/README.md) and gerbv, the independent reader of Gerber and drill files.

#include "io/design_writer.h"
#include "io/xml_sax_handler.h"
#include "model/myProject.h"
#include "tests/support/test_main.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

namespace output_checks {

// A copy of a design with the fill lines of its ground planes dropped, as a board is saved
// whose planes are only sketched (the example projects are stored filled).
inline bool write_sketched_copy(const QString &from, const QString &to) {
    io_message error;
    std::unique_ptr<myProject> project = xml_sax_handler::load(from, &error);
    if (!project || !project->board())
        return false;
    for (myObject *o : project->board()->objects()) {
        if (o->type == obj_groundplane)
            o->lines.clear();
    }
    return design_writer::write_design_file(to, *project, &error);
}

inline bool blessing() {
    return qEnvironmentVariable("KORVEL_BLESS") == QLatin1String("1");
}

// Empty when data equals tests/data/<case>/<name>; otherwise a description of the first
// difference. With KORVEL_BLESS=1 the expected file is rewritten instead.
inline QString golden_difference(const QString &test_case, const QString &name,
                                 const QByteArray &data) {
    const QString path = korvel_test::test_data(test_case + QLatin1Char('/') + name);
    if (blessing()) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size())
            return QStringLiteral("cannot bless %1").arg(path);
        return QString();
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("missing golden file %1 (run with KORVEL_BLESS=1)").arg(path);
    const QByteArray expected = f.readAll();
    if (expected == data)
        return QString();
    const QList<QByteArray> a = expected.split('\n');
    const QList<QByteArray> b = data.split('\n');
    for (int i = 0; i < qMax(a.size(), b.size()); ++i) {
        const QByteArray x = a.value(i), y = b.value(i);
        if (x != y)
            return QStringLiteral("%1 line %2: expected \"%3\", got \"%4\"")
                .arg(name)
                .arg(i + 1)
                .arg(QString::fromUtf8(x), QString::fromUtf8(y));
    }
    return QStringLiteral("%1 differs").arg(name);
}

// gerbv messages that say nothing about the files. None is known so far: every line gerbv
// prints on stderr while reading our files counts as a problem.
inline bool harmless_gerbv_message(const QString &line) {
    Q_UNUSED(line);
    return false;
}

// Renders the files with gerbv (headless, to a PNG of a fixed size, so that a file whose
// drawing has no height, such as one straight line, still gives a picture) and returns what it
// printed on stderr, less the harmless messages. gerbv exits with 0 even on bad input, so stderr is
// the verdict.
inline QStringList gerbv_problems(const QStringList &files, const QString &png) {
    QProcess p;
    p.start(QStringLiteral("gerbv"),
            QStringList{QStringLiteral("-x"), QStringLiteral("png"), QStringLiteral("-w"),
                        QStringLiteral("800x600"), QStringLiteral("-o"), png} +
                files);
    if (!p.waitForFinished(120000))
        return {QStringLiteral("gerbv did not finish")};
    QStringList problems;
    const QStringList lines = QString::fromLocal8Bit(p.readAllStandardError())
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        if (!line.trimmed().isEmpty() && !harmless_gerbv_message(line))
            problems << line;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        problems << QStringLiteral("gerbv exit code %1").arg(p.exitCode());
    if (!QFileInfo(png).size())
        problems << QStringLiteral("gerbv wrote no picture");
    return problems;
}

// The flashes (x, y in ten-thousandths of an inch, tool size in ten-thousandths) that gerbv
// reads from a drill file, taken from its RS-274X export of the file.
struct flash {
    qint64 x = 0, y = 0, size = 0;
    bool operator==(const flash &o) const { return x == o.x && y == o.y && size == o.size; }
};

inline QVector<flash> gerbv_drill_flashes(const QString &drill_file, const QString &work_dir,
                                          QString *problem) {
    const QString exported = work_dir + QStringLiteral("/gerbv_export.gbr");
    QFile::remove(exported);
    QProcess p;
    p.start(QStringLiteral("gerbv"), {QStringLiteral("-x"), QStringLiteral("rs274x"),
                                      QStringLiteral("-o"), exported, drill_file});
    p.waitForFinished(120000);
    const QByteArray err = p.readAllStandardError().trimmed();
    if (!err.isEmpty())
        *problem = QString::fromLocal8Bit(err);
    QVector<flash> flashes;
    QFile f(exported);
    if (!f.open(QIODevice::ReadOnly)) {
        *problem = QStringLiteral("gerbv wrote no export");
        return flashes;
    }
    const QString text = QString::fromLatin1(f.readAll());
    // The export declares its own format; read it rather than assume it.
    const QRegularExpression format(QStringLiteral("%FSLAX(\\d)(\\d)Y\\d\\d\\*%"));
    const QRegularExpressionMatch fm = format.match(text);
    const int decimals = fm.hasMatch() ? fm.captured(2).toInt() : 6;
    qint64 scale = 1;
    for (int i = 4; i < decimals; ++i)
        scale *= 10;
    QHash<QString, qint64> sizes;
    const QRegularExpression aperture(QStringLiteral("%ADD(\\d+)C,([0-9.]+)\\*%"));
    auto it = aperture.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        sizes.insert(m.captured(1), qRound64(m.captured(2).toDouble() * 10000));
    }
    qint64 current = -1;
    const QRegularExpression line(
        QStringLiteral("^(?:G54)?D(\\d+)\\*$|^(?:G01)?X(-?\\d+)Y(-?\\d+)D03\\*$"));
    for (const QString &l : text.split(QLatin1Char('\n'))) {
        const auto m = line.match(l.trimmed());
        if (!m.hasMatch())
            continue;
        if (!m.captured(1).isEmpty()) {
            current = sizes.value(m.captured(1), -1);
            continue;
        }
        flashes.append(
            {m.captured(2).toLongLong() / scale, m.captured(3).toLongLong() / scale, current});
    }
    return flashes;
}

} // namespace output_checks
