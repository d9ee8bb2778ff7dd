/*
 * Writes a production database through ScriptFixture, lets go of it, and then opens the same path
 * as the application's document. value and addRecorder both work on m_document, so openProduction
 * has to come first.
 */
#include "EditorWindowsTestSupport.h"

#include "Shared_Classes/Database_Classes/CameraRoll.h"
#include "app/Document.h"
#include "support/TestDatabases.h"

#include <QWidget>

BroadcastRecorder::BroadcastRecorder() : WindowController(QStringLiteral("ShotWindowController"))
{
    setWindow(new QWidget);
}

void BroadcastRecorder::updateCameraRoll(const std::shared_ptr<CameraRoll>& roll, qint64 cameraTypeID)
{
    // A null roll and a roll without a number log alike: with type 3 both give "roll  type 3", two
    // spaces included.
    calls << QStringLiteral("roll %1 type %2")
                 .arg(roll ? roll->rollNumber().value_or(QString()) : QString())
                 .arg(cameraTypeID);
}

void EditorWindowsTest::TearDown()
{
    settle();
    AppTest::TearDown();
    m_document = nullptr;
    // The fixture goes last, after the base class has torn down.
    m_fixture.reset();
}

Document* EditorWindowsTest::openProduction(const Fill& fill, bool readOnly)
{
    m_fixture = std::make_unique<ScriptFixture>(testdb::Kind::MainUnit);
    m_fixture->exec(QStringLiteral("UPDATE tblProduction SET MovieTitle = 'Film'"));
    if (fill)
        fill(*m_fixture);
    if (readOnly)
        m_fixture->exec(QStringLiteral("UPDATE tblProduction SET ProjectLockedForSync = 1"));
    // Production and file are let go before open, so the document works on finished data.
    m_fixture->dropProduction();
    m_fixture->file().close();
    m_path = m_fixture->file().path();
    m_document = open(m_path);
    forgetRequests();
    return m_document;
}

QVariant EditorWindowsTest::value(const QString& sql, const QVariantList& binds) const
{
    return testdb::scalar(m_document->database(), sql, binds);
}

BroadcastRecorder* EditorWindowsTest::addRecorder()
{
    auto* recorder = new BroadcastRecorder;
    m_document->addWindowController(recorder);
    return recorder;
}
