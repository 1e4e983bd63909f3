#include "app/application_state.h"

#include "app/win_main.h"

#include <QSettings>

application_state::application_state() = default;
application_state::~application_state() = default;

application_state &app() {
    win_main *w = win_main::instance();
    Q_ASSERT(w);
    return w->state;
}
