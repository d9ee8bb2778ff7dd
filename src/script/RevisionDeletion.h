#pragma once

#include <memory>

class Production;
class ScriptRevision;

// Deleting the latest script revision R: every current scene version of R goes with everything
// that hangs from it, and for each one the version of the most recent older revision with the same
// number (exact text) becomes current again. Scene versions R kept or never had stay as they are.
//
// The character notes an import moved onto R's version go back to the version restored, where it
// has no note of that character and department (saved); the rest go with R's version. R's version
// leaves through the store's cascade of a scene's children (characters in scene, parts, credits,
// notes, marks, drawings, attachments' links), then its row and its cache entry go; then R's
// eighths changes and R.
//
// All of it is one savepoint: a failure rolls every table back, puts the restored flags and moved
// notes back in memory as the file has them, and raises the database error, R staying in the
// list. Nothing happens on a file opened read-only. Main thread only.
class RevisionDeletion
{
public:
    explicit RevisionDeletion(Production& production);

    // True when R was deleted and left scriptRevisions; false on a read-only file. A database
    // failure raises DatabaseError.
    bool deleteRevision(const std::shared_ptr<ScriptRevision>& revision);

private:
    Production& m_production;
};
