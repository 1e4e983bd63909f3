/*
 * Gives application_state its constructor and destructor where QSettings is a complete type, as
 * its unique_ptr member needs.
 */
#include "app/application_state.h"

#include <QSettings>

application_state::application_state() = default;
application_state::~application_state() = default;
