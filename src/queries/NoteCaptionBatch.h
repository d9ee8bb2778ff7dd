#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <utility>

class ActionNote;
class DialogChange;
class Production;

// The slates-and-takes captions of many notes in one pass (the boxes beside the lined script): a
// scene's shots, their takes and whether a take has keeper clips are read on the first note that
// needs them and kept, as plain values, for the notes after it. Each caption is the text of
// Production::slatesTakesForActionNote or slatesTakesForDialogChange, which make one batch per
// note. A batch answers for the file as it was read: it is meant for one pass that writes nothing.
class NoteCaptionBatch
{
public:
    explicit NoteCaptionBatch(Production& store);

    QString forActionNote(const ActionNote& note, qint64 sceneID);
    QString forDialogChange(const DialogChange& change, qint64 sceneID);

private:
    struct TakeList {
        QString text;
        bool listed = false;
    };
    struct ShotTakes {
        QString slates;
        QList<std::pair<qint64, qint64>> takes; // take key and take number, by take number
    };
    struct SceneTakes {
        QList<ShotTakes> shots; // by shot key
        QSet<qint64> takeIDs;
    };

    const SceneTakes& sceneTakes(qint64 sceneID);
    bool hasKeeperClips(qint64 takeID);
    TakeList takeListFor(const QList<qint64>& linkedTakeIDs, qint64 sceneID);

    Production& m_store;
    QHash<qint64, SceneTakes> m_scenes;
    QHash<qint64, bool> m_keepers;
};
