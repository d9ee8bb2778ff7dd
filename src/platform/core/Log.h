#pragma once

#include <QLoggingCategory>

// The program's own log lines.
Q_DECLARE_LOGGING_CATEGORY(lcCorvina)
// Diagnostics by the record (a line per scene, per row): written in a debug build, off by default in
// a release build, where QT_LOGGING_RULES="corvina.detail.debug=true" turns them on.
Q_DECLARE_LOGGING_CATEGORY(lcCorvinaDetail)
