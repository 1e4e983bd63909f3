// korvel-cli pdf FILE --out OUT.pdf [--document NAME] [--black]: every document of a design
// (or the named one) as the pages of one vector PDF, drawn as the editor's print dialog draws
// them. The file is written through a temporary file, so a failed export leaves an older
// file whole.

#include "app/cli/cli_command.h"
#include "io/glyph_file.h"
#include "io/xml_sax_handler.h"
#include "model/data_folders.h"
#include "model/geometry.h"
#include "model/myProject.h"
#include "model/vector_font.h"
#include "output/document_print.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {

QString tr(const char *text) {
    return QCoreApplication::translate("cli_pdf", text);
}

const char *const usage = "usage: korvel-cli pdf FILE --out OUT.pdf [--document NAME] [--black]";

int run_pdf(const QStringList &args) {
    QString file, name, out;
    bool has_name = false, black = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        const bool has_value = i + 1 < args.size();
        if (a == QLatin1String("--document") && has_value) {
            name = args.at(++i);
            has_name = true;
        } else if (a == QLatin1String("--out") && has_value) {
            out = args.at(++i);
        } else if (a == QLatin1String("--black")) {
            black = true;
        } else if (file.isEmpty() && !a.startsWith(QLatin1String("--"))) {
            file = a;
        } else {
            cli::err(tr(usage));
            return cli::exit_failed;
        }
    }
    if (file.isEmpty() || out.isEmpty()) {
        cli::err(tr(usage));
        return cli::exit_failed;
    }
    io_message error;
    std::unique_ptr<myProject> project = xml_sax_handler::load(file, &error);
    if (!project) {
        cli::err(error.text);
        return cli::exit_failed;
    }
    const myDocument *only = nullptr;
    if (has_name) {
        only = project->find_document(name);
        if (!only) {
            QStringList names;
            for (int i = 0; i < project->document_count(); ++i)
                names << project->document(i)->name;
            cli::err(
                tr("No document named \"%1\" in %2. Documents: %3")
                    .arg(name, QDir::toNativeSeparators(file), names.join(QStringLiteral(", "))));
            return cli::exit_failed;
        }
    }
    if (vector_font().size() == 0) {
        const QString folder = data_folders::locate().vector_font();
        if (!QFileInfo(folder).isDir() || load_vector_font(folder, vector_font()) == 0) {
            cli::err(tr("Can't load internal vector font in:\n%1")
                         .arg(QDir::toNativeSeparators(folder)));
            return cli::exit_failed;
        }
    }
    // The loader placed the labels before the font was there: place them again.
    for (int i = 0; i < project->document_count(); ++i)
        update_document_geometry(project->document(i));

    const QVector<pdf_page> pages =
        pdf_pages_of(*project, only, black ? print_black : print_colour);
    QSaveFile target(out);
    QString failure;
    if (!target.open(QIODevice::WriteOnly)) {
        failure = target.errorString();
    } else if (!write_pdf(target, pages, project->settings.typed, &failure)) {
        target.cancelWriting();
    } else if (!target.commit()) {
        failure = target.errorString();
    }
    if (!failure.isEmpty()) {
        cli::err(tr("Cannot write file %1:\n%2.").arg(QDir::toNativeSeparators(out), failure));
        return cli::exit_failed;
    }
    return cli::exit_ok;
}

cli::cli_registration pdf_reg(
    {QStringLiteral("pdf"), QStringLiteral("FILE --out OUT.pdf [--document NAME] [--black]"),
     QStringLiteral("every document (or one) as pages of a vector PDF, as printed"), run_pdf});

} // namespace
