/*
 * Converts one default setting at a time between its working value and its attribute text. Both
 * directions test for a layer setting first and only then go by the setting's type, so that layers
 * are written as names. bad_text must not be null; it is set only when the result is false.
 */
#include "io/settings_text.h"

#include "model/default_settings.h"
#include "model/layers.h"
#include "model/units.h"

#include <QColor>

bool setting_is_layer(int index) {
    return index == ds_PCB_pad_layer_from || index == ds_PCB_pad_layer_to ||
           index == ds_PCB_via_layer_from || index == ds_PCB_via_layer_to;
}

QString setting_to_file_text(const default_settings &settings, int index) {
    if (setting_is_layer(index))
        return layer_to_text(settings.integer(index));
    switch (default_settings::type(index)) {
    case setting_colour:
        return settings.colour(index).name();
    case setting_boolean:
        return bool_to_text(settings.boolean(index));
    case setting_integer:
        return QString::number(settings.integer(index));
    case setting_real:
        return real_to_text(settings.real(index));
    }
    return QString();
}

bool setting_from_file_text(default_settings &settings, int index, const QString &text,
                            QString *bad_text) {
    bool ok = true;
    if (setting_is_layer(index)) {
        const int layer = text_to_layer(text, &ok);
        if (!ok) {
            *bad_text = QStringLiteral("layer=") + text;
            // A bad layer name puts the factory value in place, while a bad boolean below leaves
            // the setting as it was.
            settings.set_value(index, default_settings::factory_value(index));
            return false;
        }
        settings.set_value(index, layer);
        return true;
    }
    switch (default_settings::type(index)) {
    case setting_colour:
        settings.set_value(index, QColor(text));
        break;
    case setting_boolean: {
        const bool value = text_to_bool(text, &ok);
        if (!ok) {
            *bad_text = text;
            return false;
        }
        settings.set_value(index, value);
        break;
    }
    case setting_integer:
        // Text that is not a whole number, such as "12.5", converts to 0 and is not reported as
        // bad.
        settings.set_value(index, text.toInt());
        break;
    case setting_real:
        settings.set_value(index, text_to_real(text));
        break;
    }
    return true;
}
