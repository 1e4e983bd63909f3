#pragma once
// The form of the 60 default settings as attributes of a project's root element: colours as
// "#rrggbb", booleans "Y"/"N", integers in decimal, reals in the short fixed form, and the four
// pad and via layer settings as layer short names.

#include <QString>

class default_settings;

// The four settings that hold a layer number.
bool setting_is_layer(int index);

// The attribute text of a working value.
QString setting_to_file_text(const default_settings &settings, int index);

// Sets a working value from its attribute text. A layer name or boolean that is not one of the
// file's words is a bad value: false, with *bad_text the text to report. Other impossible
// values fall back to the factory value, as settings read from the store do.
bool setting_from_file_text(default_settings &settings, int index, const QString &text,
                            QString *bad_text);
