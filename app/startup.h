#pragma once
// The checks the editor makes before its main window exists.

#include <QString>

// The message shown when the stroke-font folder is missing (the program then ends), or an
// empty text when the folder exists. A folder without glyph files is accepted.
QString missing_font_message(const QString &font_folder);

// Registers the icon and picture resources (":/Resources/..." and ":/Korvel.ico"). They are
// compiled into a static library, so the linker keeps them only when something calls this.
void init_korvel_resources();
