/*
 * Decides whether a footprint link can serve a symbol by three tests in a fixed order: the path
 * must resolve, the file must read and the pads must fit. The first test that fails ends the check
 * with its own outcome and a message for the user.
 */
#include "library/footprint_link.h"

#include "check/netlist_update.h"
#include "io/device_list.h"
#include "io/xml_sax_handler.h"
#include "model/myDocument.h"

#include <QCoreApplication>

QString footprint_outside_text() {
    return QCoreApplication::translate("win_component_prop",
                                       "The footprint must be a file in the footprint library "
                                       "folder.");
}

footprint_check check_footprint_link(const footprint_library &library, const QString &link,
                                     const myComponent &symbol) {
    footprint_check result;
    // The library's own folder is listed before the user's. The reason for a refusal is not asked
    // for, as one fixed message covers it.
    const QString path = library_file_path(
        QStringList{library.footprint_folder, library.user_footprint_folder}, link, nullptr);
    if (path.isEmpty()) {
        result.fit = footprint_fit::refused;
        result.message = footprint_outside_text();
        return result;
    }
    // A scratch board of its own: the file is read as Update Netlist reads it, and nothing of
    // the open design is touched.
    myDocument scratch(doc_pcb, QStringLiteral("footprint"));
    io_message error;
    const myComponent *footprint =
        library.settings ? xml_sax_handler::import_file(path, &scratch, *library.settings, &error)
                         : nullptr;
    // Missing settings end here too: no import runs, the error text is empty, and the general
    // message names the link.
    if (!footprint) {
        result.fit = footprint_fit::unreadable;
        result.message =
            error.text.isEmpty() ? xml_sax_handler::cannot_read_text(link, QString()) : error.text;
        return result;
    }
    if (!pads_fit(symbol, *footprint)) {
        result.fit = footprint_fit::incompatible;
        result.message = QCoreApplication::translate("win_component_prop",
                                                     "Wrong footprint: pad numbers incompatible.");
        return result;
    }
    result.fit = footprint_fit::fits;
    return result;
}
