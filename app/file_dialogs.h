#pragma once
// Moved: the file dialogs live with the other dialogs now.
#include "dialogs/file_dialogs.h"
