#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class Production;
class Scene;
class ScriptPart;
class ScriptRevision;
class ShootDay;

// The last step of writing an imported revision: the length of every scene version the revision
// stored, in eighths of a page, an estimated running time for the scenes new to the production,
// and the eighths changes that tell the reports what the revision added or cut.
//
// Reckoned in single precision, as the stored values are: lines per eighth L8 = lines per page x
// 0.125 (a stored value below 1 counts as 54, the NORMAL layout's), F = lines / L8 and X = eighths
// x 7.5 seconds; "without its fraction" cuts toward zero.
//
// Uses no widget or event loop: the import's writer runs it on the thread that owns the store. The
// status callback, when given, is called on that thread; posting it on is the caller's business.
class RevisionEighths
{
public:
    using StatusCallback = std::function<void(const QString& status)>;

    static constexpr qint64 DefaultLinesPerPage = 54;

    explicit RevisionEighths(Production& production);

    // averageLinesPerPage x 0.125, 54 lines for a value below 1.
    float linesPerEighth() const;
    // 1 below one eighth (0 lines too); else the whole eighths, one more from half an eighth on.
    static qint64 eighthsForLines(qint64 lines, float linesPerEighth);
    // The same rule on a quotient of lines already taken.
    static qint64 roundedEighths(float eighths);
    // eighths x 7.5 seconds without the fraction, one more under a minute from half a second on.
    static float runningTimeForEighths(qint64 eighths);
    // The lines of a scene: its parts in order; a dual-dialogue pair adds the larger of its two
    // counts, a dual part without a dual partner after it adds its own.
    static qint64 linesOfParts(const QList<std::shared_ptr<ScriptPart>>& parts);

    // For each scene of the list (the revision's scenes, in revision order) that belongs to the
    // revision: the status "Calculating eighths for Scene: <number>..."; for an included scene
    // its scriptedEighths from its parts among the given ones (matched by scene key, their lines
    // set), the running time when no older revision has the scene, and the save; then the eighths
    // changes against the previous version, inserted at once, dated by the shoot day (its key and
    // date) or, without one, key 0 and today. Scenes kept from older revisions are passed over.
    void calculateEighths(const ScriptRevision& revision, const std::shared_ptr<ShootDay>& shootDay,
                          const QList<std::shared_ptr<Scene>>& scenes,
                          const QList<std::shared_ptr<ScriptPart>>& parts,
                          const StatusCallback& status = {}) const;

    // One eighths change of the scene's number, method "I", dated by the shoot day (its key and
    // date) or, without one, key 0 and today; inserted at once.
    void insertChange(const Scene& scene, qint64 changeType, qint64 eighths, const ScriptRevision& revision,
                      const std::shared_ptr<ShootDay>& shootDay) const;

private:
    Production& m_production;
};
