/*
 * Supplies the file choosers, questions and messages of the main window as a set of replaceable
 * functions, with the toolkit's versions filled in by standard(). Title, filter and suffix are
 * looked up from the dialog kind, and the suffix also decides whether a kind saves or opens.
 * choose_path ties them together: it runs the chooser, completes the suffix and asks before an
 * existing file is replaced.
 */
#include "dialogs/file_dialogs.h"

#include <QCoreApplication>
#include "model/file_names.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QDesktopServices>
#include <QMessageBox>
#include <QProcess>
#include <QUrl>
#include <QPushButton>

// Gives the free functions here one translation context, as they have no QObject whose tr() they
// could use.
static QString tr_dialog(const char *text) {
    return QCoreApplication::translate("file_dialogs", text);
}

QString file_dialog_title(file_dialog kind) {
    // There is no default label, so a compiler can warn when a new kind is missing here; a value
    // outside the list gets an empty title.
    switch (kind) {
    case file_dialog::open_project:
    case file_dialog::open_example:
        return tr_dialog("Open Project");
    case file_dialog::open_symbol:
        return tr_dialog("Open Schematic Symbol File");
    case file_dialog::open_footprint:
        return tr_dialog("Open PCB footprint File");
    case file_dialog::save_project:
        return tr_dialog("Save Project");
    case file_dialog::save_symbol:
        return tr_dialog("Save Schematic Symbol File");
    case file_dialog::save_footprint:
        return tr_dialog("Save PCB Footprint File");
    case file_dialog::save_pdf:
        return tr_dialog("Print to PDF");
    case file_dialog::save_placement:
        return tr_dialog("Save Placement File");
    case file_dialog::open_char:
        return tr_dialog("Open Char Symbol File");
    case file_dialog::save_char:
        return tr_dialog("Save Char Symbol File");
    }
    return QString();
}

QString file_dialog_filter(file_dialog kind) {
    // Opening and saving the same kind of file share one filter, so the two cannot drift apart.
    switch (kind) {
    case file_dialog::open_project:
    case file_dialog::open_example:
    case file_dialog::save_project:
        return tr_dialog("Korvel Project (*.kvl)");
    case file_dialog::open_symbol:
    case file_dialog::save_symbol:
        return tr_dialog("Korvel Schematic Symbol File (*.ssf)");
    case file_dialog::open_footprint:
    case file_dialog::save_footprint:
        return tr_dialog("Korvel PCB Footprint File (*.pff)");
    case file_dialog::save_pdf:
        return tr_dialog("Acrobat Reader (*.pdf)");
    case file_dialog::save_placement:
        return tr_dialog("Comma-separated values (*.csv)");
    case file_dialog::open_char:
    case file_dialog::save_char:
        return tr_dialog("Korvel Char Symbol File (*.chr)");
    }
    return QString();
}

// Only save kinds have a suffix. A new save kind must be added here, or is_save_dialog takes it
// for an open dialog: it would get the open chooser, no suffix and no overwrite question.
QString file_dialog_suffix(file_dialog kind) {
    switch (kind) {
    case file_dialog::save_project:
        return QStringLiteral("kvl");
    case file_dialog::save_symbol:
        return QStringLiteral("ssf");
    case file_dialog::save_footprint:
        return QStringLiteral("pff");
    case file_dialog::save_pdf:
        return QStringLiteral("pdf");
    case file_dialog::save_placement:
        return QStringLiteral("csv");
    case file_dialog::save_char:
        return QStringLiteral("chr");
    default:
        return QString();
    }
}

bool is_save_dialog(file_dialog kind) {
    return !file_dialog_suffix(kind).isEmpty();
}

static QString standard_choose_file(QWidget *parent, file_dialog kind, const QString &start) {
    // The toolkit's own dialog; the overwrite question is asked by the caller once the suffix
    // has been added, so that it is about the file really written.
    const QFileDialog::Options options = QFileDialog::DontUseNativeDialog |
                                         QFileDialog::DontResolveSymlinks |
                                         QFileDialog::DontConfirmOverwrite;
    // A cancelled dialog gives an empty string, which stays empty here and which choose_path
    // passes on as the cancel signal.
    const QString path =
        is_save_dialog(kind)
            ? QFileDialog::getSaveFileName(parent, file_dialog_title(kind), start,
                                           file_dialog_filter(kind), nullptr, options)
            : QFileDialog::getOpenFileName(parent, file_dialog_title(kind), start,
                                           file_dialog_filter(kind), nullptr, options);
    return QDir::toNativeSeparators(path);
}

static answer standard_ask_yes_no_cancel(QWidget *parent, const QString &text) {
    QMessageBox box(QMessageBox::Warning, tr_dialog("Korvel"), text, QMessageBox::NoButton, parent);
    QPushButton *yes = box.addButton(tr_dialog("&Yes"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(tr_dialog("&No"), QMessageBox::NoRole);
    QPushButton *cancel = box.addButton(tr_dialog("&Cancel"), QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    // Escape and closing the window count as Cancel, and so does any result other than Yes or No
    // below, so an unanswered question never passes for consent or refusal.
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == yes)
        return answer::yes;
    if (box.clickedButton() == no)
        return answer::no;
    return answer::cancel;
}

static bool standard_ask_yes_no(QWidget *parent, const QString &text) {
    QMessageBox box(QMessageBox::Warning, tr_dialog("Korvel"), text, QMessageBox::NoButton, parent);
    QPushButton *yes = box.addButton(tr_dialog("&Yes"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(tr_dialog("&No"), QMessageBox::NoRole);
    // No is both the default and the escape button: pressing Enter or closing the box does not
    // agree to anything. In the question with three answers Enter means Yes instead.
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

static void standard_warn(QWidget *parent, const QString &title, const QString &text) {
    QMessageBox::warning(parent, title, text);
}

static void standard_inform(QWidget *parent, const QString &title, const QString &text) {
    QMessageBox::information(parent, title, text);
}

// Whether the desktop has a program for the address. On free desktops the toolkit hands every
// address to xdg-open and reports success even when xdg-open finds no program for it (then
// nothing happens at all), so the desktop's choice is asked first: no default program for web
// pages (or for the address's scheme) means none. Without xdg-mime the toolkit decides.
static bool desktop_can_open(const QUrl &url) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // A browser named in the environment is taken as enough for everything but mail addresses, and
    // the desktop is not asked.
    if (!qEnvironmentVariableIsEmpty("BROWSER") && url.scheme() != QLatin1String("mailto"))
        return true;
    QString type;
    // Among local files only HTML pages are checked; other files go to the toolkit without a
    // query. The suffix is compared in lower case, so "HELP.HTM" counts as a page.
    if (url.isLocalFile()) {
        const QString suffix = QFileInfo(url.toLocalFile()).suffix().toLower();
        if (suffix != QLatin1String("html") && suffix != QLatin1String("htm"))
            return true;
        type = QStringLiteral("text/html");
    } else {
        // For an https address this asks for x-scheme-handler/https, for a mail address
        // x-scheme-handler/mailto.
        type = QStringLiteral("x-scheme-handler/") + url.scheme();
    }
    QProcess query;
    query.start(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"), type});
    // The query blocks the caller, for up to 3 seconds to start and 3 more to finish. When it
    // cannot start, for example because xdg-mime is not installed, the answer is left to the
    // toolkit.
    if (!query.waitForStarted(3000))
        return true;
    if (!query.waitForFinished(3000)) {
        query.kill();
        // Waits for the killed process to end, since a QProcess must not be destroyed while its
        // program is running.
        query.waitForFinished();
        return true;
    }
    // xdg-mime prints the name of the default program's desktop file, or nothing when none is set;
    // trimming keeps a lone line break from counting as a name.
    return !query.readAllStandardOutput().trimmed().isEmpty();
#else
    Q_UNUSED(url);
    return true;
#endif
}

// Each member can be exchanged on the returned copy without touching the others, for instance to
// answer questions without showing a window.
main_window_dialogs main_window_dialogs::standard() {
    main_window_dialogs d;
    d.choose_file = standard_choose_file;
    d.ask_yes_no_cancel = standard_ask_yes_no_cancel;
    d.ask_yes_no = standard_ask_yes_no;
    d.warn = standard_warn;
    // The part-count question belongs to the component library, which sits above the
    // dialogs: the main window fills it in (see win_main's constructor).
    d.ask_part_count = [](QWidget *) { return 1; };
    d.inform = standard_inform;
    // When the desktop has no program, openUrl is not called and the result is false, so the
    // caller can tell that nothing was opened.
    d.open_url = [](const QUrl &url) {
        return desktop_can_open(url) && QDesktopServices::openUrl(url);
    };
    return d;
}

// Returns a path the caller may write to or open, or an empty string when the user cancelled. It
// works only through the members choose_file and ask_yes_no, so both must be set.
QString main_window_dialogs::choose_path(QWidget *parent, file_dialog kind,
                                         const QString &start) const {
    QString from = start;
    for (;;) {
        const QString chosen = choose_file(parent, kind, from);
        // Open dialogs end here after one round, and so does a cancelled save, before a suffix
        // could turn the empty string into a file name.
        if (!is_save_dialog(kind) || chosen.isEmpty())
            return QDir::toNativeSeparators(chosen);
        // The suffix comes first, so that the question is about the file that will be written.
        const QString path =
            QDir::toNativeSeparators(with_suffix(chosen, file_dialog_suffix(kind)));
        // A name that is still free needs no question.
        if (!QFileInfo::exists(path))
            return path;
        if (ask_yes_no(parent, tr_dialog("%1 already exists.\nDo you want to replace it?")
                                   .arg(file_name_part(path))))
            return path;
        // After a No the chooser opens again at the refused path, suffix included, so the user can
        // alter the name. The loop ends with a free name, a Yes or a cancelled chooser.
        from = path;
    }
}
