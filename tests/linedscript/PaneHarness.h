/*
 * Loads the fixture's records into the fake window, builds the controller over both, hosts its
 * view there and refreshes it.
 */
#pragma once

// The lined script pane on a fixture production inside the fake shot window, for the pane's tests.

#include "FakeShotWindow.h"
#include "linedscript/ScriptTextView.h"
#include "linedscript/ShotScriptViewController.h"
#include "support/LinedScriptFixture.h"

#include <QList>
#include <QRect>

#include <memory>

struct Pane {
    // Declared first so that it is destroyed last, after the pane and the window that use its
    // production.
    LinedScriptFixture fixture;
    FakeShotWindow window;
    std::unique_ptr<ShotScriptViewController> pane;

    void open(qint64 shotID, qint64 takeID, const QList<qint64>& shotScenes)
    {
        window.load(fixture.production(), shotID, takeID, shotScenes);
        pane = std::make_unique<ShotScriptViewController>(fixture.production(), &window);
        window.setWidget(pane->view());
        pane->refreshView();
    }
    void openFull(const FullPane& f) { open(f.shot, f.takes[0], {f.shotScene1, f.shotScene2}); }
    // The pane is cleared and its view leaves the window while all three members still exist.
    ~Pane()
    {
        if (pane)
            pane->clear();
        window.takeWidget();
    }
    ScriptTextView* partView(qint64 id) const { return pane->scriptTextViewForScriptPartID(id); }
    QList<QRect> sceneNumberFrames() const
    {
        // Scene number views carry script part ID 0.
        QList<QRect> frames;
        for (const ScriptTextView* view : pane->scriptTextViews())
            if (view->scriptPartID() == 0)
                frames.append(view->geometry());
        return frames;
    }
};
