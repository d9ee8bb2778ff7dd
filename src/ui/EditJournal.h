#pragma once

#include <QList>
#include <QSet>

#include <functional>
#include <memory>

class Production;

// What one edit of the shot window changed in memory, so that a failed savepoint can put it back:
// each record as it was before its first change, and any other step to undo. Records are plain
// values, so a copy taken before the change restores every field. Records created by the edit
// enter the store's lists only once it has been written (afterCommit).
class EditJournal
{
public:
    template <class R> void keep(const std::shared_ptr<R>& record)
    {
        if (!record || m_kept.contains(record.get()))
            return;
        m_kept.insert(record.get());
        const R before = *record;
        // The holder count is the store's, not the edit's: it stays as it stands.
        m_undo.prepend([record, before] {
            const qint64 holders = record->userCount();
            *record = before;
            record->setUserCount(holders);
        });
    }
    void onRollback(std::function<void()> undo) { m_undo.prepend(std::move(undo)); }
    void afterCommit(std::function<void()> step) { m_afterCommit.append(std::move(step)); }

    void rollback()
    {
        for (const auto& undo : m_undo)
            undo();
        m_undo.clear();
        m_afterCommit.clear();
    }
    void committed()
    {
        for (const auto& step : m_afterCommit)
            step();
        m_afterCommit.clear();
        m_undo.clear();
    }

private:
    QSet<const void*> m_kept;
    QList<std::function<void()>> m_undo;
    QList<std::function<void()>> m_afterCommit;
};

// Runs the writes of one edit in one savepoint through the command guard: on a failure the alert
// "Database Error" shows, the journal puts memory back and false is answered.
bool runEdit(Production* production, EditJournal& journal, const std::function<void()>& writes);
// The same with a journal of its own, which `current` names while the writes run (the writes reach
// it through `current`); nothing is written to a read-only file.
bool runEdit(Production* production, bool readOnly, EditJournal*& current,
             const std::function<void()>& writes);
