#include "platform/core/Log.h"

Q_LOGGING_CATEGORY(lcCorvina, "corvina")
