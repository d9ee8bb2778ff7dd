#pragma once

// The file replacement moved to the store with the production file that uses it.
#include "store/FileReplacement.h"
