/*
 * Defines the logging categories, the detail one quieter under NDEBUG.
 */
#include "platform/core/Log.h"

Q_LOGGING_CATEGORY(lcCorvina, "corvina")
#ifdef NDEBUG
Q_LOGGING_CATEGORY(lcCorvinaDetail, "corvina.detail", QtInfoMsg)
#else
Q_LOGGING_CATEGORY(lcCorvinaDetail, "corvina.detail")
#endif
