// The auxiliary tools: glyph editor, XML editor, unit converter, searches, text style.
#include "app/win_main.h"

#include "io/glyph_file.h"
#include "model/geometry.h"
#include "utilities/win_char_editor.h"
#include "utilities/win_converter.h"
#include "utilities/win_find_comp.h"
#include "utilities/win_find_text.h"
#include "utilities/win_style.h"
#include "utilities/win_xml_editor.h"
#include "view/myGraphicsView.h"

#include <QTabWidget>
#include <QTextEdit>

namespace {

// The tool window of the current information page: the one that exists when it belongs to
// that page, otherwise a new one. It goes away as soon as another document becomes current.
template <typename Window> Window *info_tool(win_main *w) {
    QTextEdit *editor = w->current_info();
    auto *window = w->findChild<Window *>(QString(), Qt::FindDirectChildrenOnly);
    if (window && window->target() != editor) {
        delete window;
        window = nullptr;
    }
    if (!editor)
        return nullptr;
    if (!window) {
        window = new Window(editor, w);
        window->setAttribute(Qt::WA_DeleteOnClose);
        if (w->docs.tabs)
            QObject::connect(w->docs.tabs, &QTabWidget::currentChanged, window,
                             &QObject::deleteLater);
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

} // namespace

void win_main::tools_char_editor() {
    finish_current_operation();
    win_char_editor editor(state.folders.vector_font(), &vector_font(), this);
    editor.dialogs = dialogs;
    editor.exec();
    if (!editor.saved_any() || !docs.project)
        return;
    // Saved glyphs are in the font table now: every text is measured and drawn with them.
    for (const auto &doc : docs.project->documents) {
        for (myObject *o : doc->objects())
            update_geometry(o, doc.get());
        for (myComponent *c : doc->components)
            update_component_rect(c);
        if (doc->own_component)
            update_component_rect(doc->own_component);
    }
    for (myGraphicsView *v : docs.graphic_views)
        v->repaint_document();
}

void win_main::tools_xml_editor() {
    finish_current_operation();
    const bool named = file_type() != file_none && !state.untitled;
    win_xml_editor editor(named ? state.file_path : QString(), this);
    editor.dialogs = dialogs;
    // The editor starts with the file the window has open, as saved; without one its empty
    // page says how to open a file.
    if (named)
        editor.open_path(state.file_path, file_type());
    editor.exec();
    if (!editor.main_window_file_saved())
        return;
    QString question = tr("%1 has been changed in the XML editor. Do you want to open it again?")
                           .arg(state.file_name);
    if (isWindowModified())
        question += QLatin1Char('\n') + tr("The changes not saved here will be lost.");
    if (dialogs.ask_yes_no(this, question))
        open_file(state.file_path);
}

void win_main::tools_length_unit_converter() {
    finish_current_operation();
    win_converter converter(state.measure_unit, this);
    converter.exec();
}

void win_main::edit_find() {
    finish_current_operation();
    if (!docs.project || file_type() != file_project)
        return;
    QList<myDocument *> sheets;
    for (myGraphicsView *v : docs.schematic_views)
        sheets << v->document();
    myDocument *board = docs.board_view ? docs.board_view->document() : nullptr;
    // The component is shown in the view of its own document, wherever that tab stands.
    auto show = [this](myDocument *doc, myComponent *component) {
        myGraphicsView *view = nullptr;
        for (myGraphicsView *v : docs.graphic_views) {
            if (v->document() == doc)
                view = v;
        }
        if (!view || !docs.tabs)
            return;
        docs.tabs->setCurrentIndex(docs.tabs->indexOf(view));
        const QRect r = component->bounding_rect;
        const qint64 half_w = (qint64(r.right()) - r.left() + 1) / 2;
        const qint64 half_h = (qint64(r.bottom()) - r.top() + 1) / 2;
        auto clamp = [](qint64 v) {
            return int(std::max<qint64>(INT_MIN, std::min<qint64>(INT_MAX, v)));
        };
        view->zoom_fit_exact(QRect(QPoint(clamp(r.left() - half_w), clamp(r.top() - half_h)),
                                   QPoint(clamp(r.right() + half_w), clamp(r.bottom() + half_h))));
    };
    win_find_comp dialog(sheets, board, show, this);
    dialog.exec();
    if (myGraphicsView *view = current_graphics_view())
        view->setFocus();
}

void win_main::editor_find() {
    info_tool<win_find_text>(this);
}

void win_main::editor_style() {
    info_tool<win_style>(this);
}
