#pragma once

#include <QLoggingCategory>

// The program's own log lines.
Q_DECLARE_LOGGING_CATEGORY(lcCorvina)
