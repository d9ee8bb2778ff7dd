#include "support/ScriptFixture.h"

#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "Shared_Classes/Picklist_Classes/DefaultSetting.h"
#include "store/PickLists.h"

#include <QVariant>

ScriptFixture::ScriptFixture() = default;

ScriptFixture::~ScriptFixture()
{
    if (!m_production)
        return;
    m_production->removeAllObjects();
    m_production->finalizeAllProductionStatements();
}

Production& ScriptFixture::store()
{
    if (!m_production) {
        m_production = std::make_unique<Production>(db());
        addMissingShootDays();
    }
    return *m_production;
}

void ScriptFixture::addMissingShootDays()
{
    const QList<QVariantList> keys =
        testdb::rows(db(), QStringLiteral("SELECT ShootDayID FROM tblShootDay ORDER BY ShootDayID"));
    for (const QVariantList& row : keys) {
        const qint64 key = row.at(0).toLongLong();
        if (!m_production->shootDayForID(key))
            m_production->shootDays().append(std::make_shared<ShootDay>(key, m_production.get()));
    }
}

qint64 ScriptFixture::addScene(const QString& sceneNumber, qint64 sortOrder, qint64 scriptedEighths,
                               double estimatedSeconds, qint64 includedFlag, qint64 currentVersionFlag)
{
    return testdb::insertRow(db(), QStringLiteral("tblScene"),
                             {{QStringLiteral("SceneNumber"), sceneNumber},
                              {QStringLiteral("SortOrder"), sortOrder},
                              {QStringLiteral("ScriptedEighths"), scriptedEighths},
                              {QStringLiteral("EstimatedRunningTime"), estimatedSeconds},
                              {QStringLiteral("IncludedFlag"), includedFlag},
                              {QStringLiteral("CurrentVersionFlag"), currentVersionFlag}});
}

qint64 ScriptFixture::addCredit(qint64 sceneID, qint64 shootDayID, qint64 eighths, double seconds,
                                bool completes)
{
    return testdb::insertRow(db(), QStringLiteral("tblSceneCredited"),
                             {{QStringLiteral("SceneID"), sceneID},
                              {QStringLiteral("ShootDayID"), shootDayID},
                              {QStringLiteral("EighthsCredited"), eighths},
                              {QStringLiteral("SecondsCredited"), seconds},
                              {QStringLiteral("FullyCreditedThisDay"), completes ? 1 : 0}});
}

qint64 ScriptFixture::addEighthsChanged(const QString& sceneNumber, qint64 shootDayID, qint64 changeType,
                                        qint64 eighths)
{
    return testdb::insertRow(db(), QStringLiteral("tblEighthsChanged"),
                             {{QStringLiteral("SceneNumber"), sceneNumber},
                              {QStringLiteral("ShootDayID"), shootDayID},
                              {QStringLiteral("ChangeType"), changeType},
                              {QStringLiteral("Eighths"), eighths}});
}

qint64 ScriptFixture::addShootDay(qint64 day, qint64 unitID, const QString& title)
{
    const qint64 key = testdb::insertRow(
        db(), QStringLiteral("tblShootDay"),
        {{QStringLiteral("Day"), day}, {QStringLiteral("UnitID"), unitID}, {QStringLiteral("Title"), title}});
    if (m_production)
        addMissingShootDays();
    return key;
}

qint64 ScriptFixture::addParticipant(const QString& name, qint64 participantTypeID, const QString& title,
                                     const QString& mobilePhone, const QString& email)
{
    return testdb::insertRow(db(), QStringLiteral("tblParticipant"),
                             {{QStringLiteral("ParticipantName"), name},
                              {QStringLiteral("ParticipantTypeID"), participantTypeID},
                              {QStringLiteral("Title"), title},
                              {QStringLiteral("MobilePhone"), mobilePhone},
                              {QStringLiteral("Email"), email}});
}

void ScriptFixture::setSetting(const QString& setting, const QString& value)
{
    PickLists* pickLists = store().pickLists();
    std::shared_ptr<DefaultSetting> row = pickLists->defaultSettingForSetting(setting);
    if (!row) {
        row = std::make_shared<DefaultSetting>();
        row->setSetting(setting);
        pickLists->defaultSettings().append(row);
    }
    row->setValue(value);
}

void ScriptFixture::applyCreditValues()
{
    Production& production = store();
    production.loadScenesCurrent();
    for (const auto& scene : production.scenes()) {
        const QVariantList binds{scene->sceneID()};
        const QList<QVariantList> credits = testdb::rows(
            db(),
            QStringLiteral("SELECT EighthsCredited, SecondsCredited, FullyCreditedThisDay, ShootDayID "
                           "FROM tblSceneCredited WHERE SceneID = ? ORDER BY SceneCreditedID"),
            binds);
        qint64 eighths = 0;
        float seconds = 0.0f;
        qint64 completedOn = 0;
        for (const QVariantList& credit : credits) {
            eighths += credit.at(0).toLongLong();
            seconds += credit.at(1).toFloat();
            if (credit.at(2).toLongLong() == 1)
                completedOn = credit.at(3).toLongLong();
        }
        scene->setEighthsCredited(eighths);
        scene->setActualRunningTime(seconds);
        scene->setShootDayCreditedID(completedOn);
    }
}
