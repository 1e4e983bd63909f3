/*
 * Fills the dialog set: the shared file questions come from file_questions::standard(), the part
 * count from win_part_select, however that dialog was closed.
 */
#include "app/file_dialogs.h"

#include "library/win_part_select.h"

main_window_dialogs main_window_dialogs::standard() {
    main_window_dialogs d;
    static_cast<file_questions &>(d) = file_questions::standard();
    d.ask_part_count = [](QWidget *parent) {
        win_part_select dialog(win_part_select::new_symbol_form, QStringList(), parent);
        dialog.exec();
        return dialog.number_of_parts();
    };
    return d;
}
