#pragma once
// Moved: the path texts live with the model now.
#include "model/file_names.h"
