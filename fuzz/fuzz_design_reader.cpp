// Fuzz target of the design file reader. The first input byte picks how the rest is used:
//   0: as the bytes of a file (byte form, inflation, then XML),
//   1: as XML text, compressed first, so that the fuzzer works on the parser directly,
//   2: as XML text imported into a sheet, 3: into a board.
// Every successful load is written again and the text read back, which must succeed; then its
// ground planes are filled, the outputs (Gerber, drill, bill of materials, the PDF of every page
// and a small picture of every sheet and board) are built from it and the clearance check runs
// on its board, as korvel-cli would do with the file. Undefined behaviour anywhere is fatal (see
// CMakeLists.txt).

#include "check/insulation_check.h"
#include "check/netlist_update.h"
#include "io/design_codec.h"
#include "io/design_writer.h"
#include "io/glyph_file.h"
#include "io/xml_sax_handler.h"
#include "model/geometry.h"
#include "model/myProject.h"
#include "model/vector_font.h"
#include "output/bill_of_materials.h"
#include "output/document_image.h"
#include "output/document_print.h"
#include "output/drill_writer.h"
#include "output/gerber_writer.h"
#include "korvel_paths.h"

#include <QBuffer>
#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    // Painting (pictures and PDF pages) needs the GUI application, without a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Mardo"));
    QCoreApplication::setApplicationName(QStringLiteral("KorvelFuzz"));
    // Texts are laid out with the stroke font in outputs and checks.
    load_vector_font(QStringLiteral(KORVEL_SOURCE_DIR "/data/Internal_Vector_Font"), vector_font());
    return 0;
}

namespace {

// What korvel-cli does with a design: every output is built in memory (nothing is written) and
// the board is checked.
void run_outputs_and_check(myProject &project) {
    if (project.file_type == file_project) {
        bom_default_text(project, false);
        bom_default_text(project, true);
    }
    // Pictures and the PDF of every page, small: what is painted where matters, not the size.
    for (int i = 0; i < project.document_count(); ++i) {
        myDocument *doc = project.document(i);
        if (doc->kind == doc_txt)
            continue;
        update_document_geometry(doc);
        paint_options options;
        options.symbol_file = project.file_type != file_project;
        render_document(*doc, project.settings.typed, options, 64);
    }
    {
        QByteArray pdf;
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        write_pdf(buffer, pdf_pages_of(project, nullptr, 'B'), project.settings.typed, nullptr);
    }
    myDocument *board = project.board();
    if (!board)
        return;
    update_document_geometry(board);
    // The planes are filled first (a plane beyond the fill's limit is refused and left empty),
    // so that the outputs plot the fill as they would after korvel-cli fill.
    refill_ground_planes(project);
    const QString folder = QStringLiteral("/nonexistent");
    gerber_files(*board, folder, QStringLiteral("f"), gerber_layers_with_objects(*board));
    board_and_drills_file(*board, folder, QStringLiteral("f"));
    drill_files(*board, folder, QStringLiteral("f"));
    run_insulation_check(*board, clearance_set());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 1)
        return 0;
    const int mode = data[0] % 4;
    const QByteArray rest(reinterpret_cast<const char *>(data + 1), int(size - 1));
    const QString name = QStringLiteral("fuzz.kvl");
    io_message error;
    if (mode <= 1) {
        const QByteArray file = mode == 0 ? rest : design_codec::encode(rest);
        std::unique_ptr<myProject> p = xml_sax_handler::load_bytes(file, name, &error);
        if (p) {
            const QByteArray xml = design_writer::design_xml(*p);
            std::unique_ptr<myProject> again =
                xml_sax_handler::load_bytes(design_codec::encode(xml), name, &error);
            if (!again || design_writer::design_xml(*again) != xml)
                std::abort(); // what we write, we must read back the same
            run_outputs_and_check(*p);
        }
        return 0;
    }
    myProject target;
    target.file_type = file_project;
    myDocument *doc = target.add_document(mode == 2 ? doc_sch : doc_pcb, QStringLiteral("D"));
    myComponent *c = xml_sax_handler::import_bytes(design_codec::encode(rest), name, doc,
                                                   target.settings, &error);
    if (c) {
        const QByteArray xml = design_writer::design_xml(target);
        if (!xml_sax_handler::load_bytes(design_codec::encode(xml), name, &error))
            std::abort();
    }
    return 0;
}
