#include "store/BaseDatabaseObject.h"

// Everything of BaseDatabaseObject is inline; this unit keeps the class in the library's index.
