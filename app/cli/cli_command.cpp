/*
 * Keeps the table of subcommands, the printing they share and the parser for their command lines.
 * Static cli_registration objects fill the table during start-up, and help_text later looks its
 * verb up there. A verb declares its options on an argument_parser, calls parse and then reads the
 * values. The first failed write to stdout stays in one variable that out sets and output_problem
 * returns, so a later success can't hide it.
 */
#include "app/cli/cli_command.h"

#include "io/file_save.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <vector>

namespace cli {

namespace {

QString tr(const char *text) {
    return QCoreApplication::translate("cli", text);
}

} // namespace

static std::vector<command> &registry() {
    // A local static is built at the first call, so registrations from several source files work
    // in whatever order their static objects are initialised. A vector at namespace level might
    // not exist yet.
    static std::vector<command> list;
    return list;
}

void register_command(const command &c) {
    registry().push_back(c);
}

const std::vector<command> &commands() {
    return registry();
}

namespace {

QString stdout_problem; // the first failed write to stdout

} // namespace

void out(const QString &text) {
    if (!stdout_problem.isEmpty())
        return;
    const QByteArray bytes = text.toLocal8Bit() + '\n';
    // A stream call may fail without setting errno. Without this reset, an old value from an
    // unrelated call would be reported as the reason.
    errno = 0;
    // The flush brings a failure to light here: fwrite may only fill the buffer, and a full disk
    // then shows when the buffer is written out.
    if (std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) != size_t(bytes.size()) ||
        std::fflush(stdout) != 0) {
        // A closed stdout (EBADF) or a stream error without errno still needs a reason.
        stdout_problem = errno != 0 ? qt_error_string(errno) : tr("Write error");
    }
}

QString output_problem() {
    // Also catches a failure in code that wrote to stdout without going through out().
    if (stdout_problem.isEmpty() && (std::fflush(stdout) != 0 || std::ferror(stdout)))
        stdout_problem = errno != 0 ? qt_error_string(errno) : tr("Write error");
    return stdout_problem;
}

void err(const QString &text) {
    std::fputs(text.toLocal8Bit().constData(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

bool write_output(const QString &path, const QByteArray &data) {
    if (path == QLatin1String("-")) {
        const QString reason = file_save::write_standard_output(data);
        if (!reason.isEmpty())
            err(tr("Cannot write to standard output:\n%1").arg(reason));
        return reason.isEmpty();
    }
    // The reason doubles as the result: an empty text means the data was written.
    const QString reason = file_save::save(path, data);
    if (!reason.isEmpty())
        err(tr("Cannot write file %1:\n%2").arg(QDir::toNativeSeparators(path), reason));
    return reason.isEmpty();
}

bool same_file(const QString &a, const QString &b) {
    struct stat first, second;
    // stat follows symbolic links, so a link and its target give the same inode. A path that
    // doesn't exist yet makes it fail, so a new output file never counts as the input.
    if (::stat(QFile::encodeName(a).constData(), &first) != 0 ||
        ::stat(QFile::encodeName(b).constData(), &second) != 0)
        return false;
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool output_would_replace_input(const QString &input, const QStringList &outputs) {
    for (const QString &output : outputs) {
        if (output == QLatin1String("-") || !same_file(input, output))
            continue;
        err(tr("Cannot write file %1:\nit is the design file being read (%2); choose another "
               "output.")
                .arg(QDir::toNativeSeparators(output), QDir::toNativeSeparators(input)));
        return true;
    }
    return false;
}

argument_parser::argument_parser(const QString &verb, const QString &synopsis)
    : verb_(verb), synopsis_(synopsis) {}

void argument_parser::add_flag(const QString &name, const QString &help) {
    options_.append({name, QString(), help});
}

// The value name must not be empty, since parse takes an entry without one for a flag.
void argument_parser::add_option(const QString &name, const QString &value_name,
                                 const QString &help) {
    options_.append({name, value_name, help});
}

void argument_parser::set_positional(int min, int max) {
    min_positional_ = min;
    max_positional_ = max;
}

void argument_parser::set_description(const QString &text) {
    description_ = text;
}

// Names are compared whole, dashes included. The pointer leads into options_, so adding another
// option may invalidate it.
const argument_parser::option_entry *argument_parser::find(const QString &name) const {
    for (const option_entry &o : options_) {
        if (o.name == name)
            return &o;
    }
    return nullptr;
}

QString argument_parser::usage() const {
    return tr("Usage: korvel-cli %1 %2").arg(verb_, synopsis_).trimmed();
}

QString argument_parser::help_text() const {
    // A registered command's own help text wins. The lines built from the options below serve a
    // verb whose name isn't in the table or whose help is empty.
    for (const command &c : commands()) {
        if (c.name == verb_ && !c.help.isEmpty())
            return command_help_text(c);
    }
    QStringList lines{usage()};
    if (!description_.isEmpty())
        lines << QString() << description_;
    if (!options_.isEmpty()) {
        lines << QString() << tr("Options:");
        for (const option_entry &o : options_) {
            QString head = QStringLiteral("  ") + o.name;
            if (!o.value_name.isEmpty())
                head += QLatin1Char(' ') + o.value_name;
            // "  --out OUT" has 11 characters and is padded to 28, so with the extra space its
            // help starts in column 30. A longer head isn't cut, and that space still keeps the
            // two apart.
            lines << head.leftJustified(28) + QLatin1Char(' ') + o.help;
        }
    }
    lines << QString() << tr("Exit status: 0 done, 1 a check found problems, 2 the job failed.");
    return lines.join(QLatin1Char('\n'));
}

// Leaves status_ unchanged, so the caller must return the result itself; error() is the variant
// that stores it for parse.
int argument_parser::fail(const QString &message) const {
    err(QStringLiteral("korvel-cli %1: %2").arg(verb_, message));
    err(usage());
    return exit_failed;
}

bool argument_parser::error(const QString &message) {
    status_ = fail(message);
    return false;
}

bool argument_parser::parse(const QStringList &args) {
    values_.clear();
    positional_.clear();
    status_ = exit_ok;
    bool options_ended = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if (options_ended || a == QLatin1String("-") || !a.startsWith(QLatin1Char('-'))) {
            positional_ << a;
            continue;
        }
        if (a == QLatin1String("--")) {
            options_ended = true;
            continue;
        }
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            out(help_text());
            status_ = exit_ok;
            return false;
        }
        // Only the first "=" splits: "--out=a=b" gives the name "--out" and the value "a=b".
        const int equals = a.indexOf(QLatin1Char('='));
        const QString name = equals < 0 ? a : a.left(equals);
        const option_entry *entry = find(name);
        if (!entry)
            return error(tr("unknown option %1").arg(name));
        if (values_.contains(name))
            return error(tr("%1 is given more than once").arg(name));
        if (entry->value_name.isEmpty()) {
            if (equals >= 0)
                return error(tr("%1 takes no value").arg(name));
            values_.insert(name, QString());
            continue;
        }
        QString value;
        if (equals >= 0) {
            value = a.mid(equals + 1);
        } else {
            // In "--out --in-place" the value stays empty and is reported below, instead of the
            // flag being swallowed. Stepping i past a value that is taken keeps the loop from
            // reading it again as a positional argument.
            if (i + 1 < args.size() && !args.at(i + 1).startsWith(QLatin1String("--")))
                value = args.at(++i);
        }
        if (value.isEmpty())
            return error(tr("%1 needs a value (%1 %2)").arg(name, entry->value_name));
        values_.insert(name, value);
    }
    if (positional_.size() < min_positional_ ||
        (max_positional_ >= 0 && positional_.size() > max_positional_)) {
        if (positional_.size() < min_positional_)
            return error(tr("missing arguments"));
        // The index is that of the first surplus argument: with a maximum of 1, "a b" names "b".
        return error(tr("unexpected argument \"%1\"").arg(positional_.at(max_positional_)));
    }
    return true;
}

} // namespace cli
