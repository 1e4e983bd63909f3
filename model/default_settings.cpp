#include "model/default_settings.h"

default_settings::default_settings() {}
