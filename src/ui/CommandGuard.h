#pragma once

#include <functional>

// Runs one command of the user's. A database failure ends the command: its text (the fixed message
// with the database's own) is shown in an alert titled "Database Error" with one "OK", and the
// program goes on. Qt lets no exception pass through its event and signal handling, so every entry
// from there into the document's and the store's work goes through here. Answers false when the
// command ended that way.
bool runGuarded(const std::function<void()>& command);
