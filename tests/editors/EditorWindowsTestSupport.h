#pragma once

// The document windows' fixture: a production written through ScriptFixture, opened by the
// application as the File menu opens it, and a stand-in shot window attached to its document that
// records the roll broadcasts it gets.

#include "AppTestSupport.h"
#include "platform/widgets/WindowController.h"
#include "support/ScriptFixture.h"
#include "ui/DocumentWindowKinds.h"

#include <QStringList>

#include <functional>
#include <memory>

class Document;

class BroadcastRecorder : public WindowController, public ShotWindowKind
{
public:
    BroadcastRecorder();
    QList<std::shared_ptr<ShotScene>> scenesInShot() const override { return {}; }
    void refreshShot() override {}
    void updateCameraRoll(const std::shared_ptr<CameraRoll>& roll, qint64 cameraTypeID) override;
    void updateSoundRoll(const QString& soundRoll) override { calls << QStringLiteral("sound ") + soundRoll; }

    QStringList calls;
};

class EditorWindowsTest : public AppTest
{
protected:
    void TearDown() override;

    using Fill = std::function<void(ScriptFixture&)>;
    // The production after fill, opened; readOnly locks it for syncing first.
    Document* openProduction(const Fill& fill, bool readOnly = false);
    QVariant value(const QString& sql, const QVariantList& binds = {}) const;
    // Attaches a broadcast recorder to the document.
    BroadcastRecorder* addRecorder();

    Document* m_document = nullptr;
    std::unique_ptr<ScriptFixture> m_fixture;
    QString m_path;
};
