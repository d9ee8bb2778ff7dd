#pragma once

// The scene window's shots, wild tracks and attachments tabs on the standard shooting production
// (ShootingFixture::buildStandard), with the shoot days titled and the production named.

#include "EditorWindowsTestSupport.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "app/Document.h"
#include "editors/SceneWindowController.h"
#include "store/Borrowing.h"
#include "store/Production.h"

#include <QTabWidget>

#include <functional>

class SceneTabsTest : public EditorWindowsTest
{
protected:
    // The standard production after more, opened and shown.
    void openStandard(const std::function<void(ScriptFixture&)>& more = {}, bool readOnly = false)
    {
        openProduction(
            [this, more](ScriptFixture& f) {
                s = f.buildStandard();
                f.exec(QStringLiteral("UPDATE tblShootDay SET Title = 'Day ' || Day"));
                f.exec(QStringLiteral("UPDATE tblProduction SET MovieTitle = 'Harbour'"));
                f.exec(QStringLiteral("UPDATE tblScene SET IncludedFlag = 1, CurrentVersionFlag = 1"));
                if (more)
                    more(f);
            },
            readOnly);
        ASSERT_NE(m_document, nullptr);
        m_document->showWindows();
        settle();
    }
    Production* production() const { return m_document->currentProduction(); }
    // A window of the document on the scene, as the document's openers make it.
    SceneWindowController* windowOn(qint64 sceneID)
    {
        auto* window = new SceneWindowController(*m_document, production(), false);
        Borrowing<Scene> scene(production(), &ProductionCache::releaseScenes);
        production()->retainScene(scene.records(), sceneID);
        window->setScene(scene.first());
        m_document->addWindowController(window);
        window->showWindow();
        settle();
        return window;
    }
    // Shows the tab by its number (1 for the first), as a click on it does.
    static void showTab(SceneWindowController* window, int tab)
    {
        window->tbTabs()->setCurrentIndex(tab - 1);
        settle();
    }

    fixture::Standard s;
};
