#include "sync/RemoteFileTableMaxID.h"

// Everything of RemoteFileTableMaxID is inline.
