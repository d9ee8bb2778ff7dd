/*
 * Holds one drawn line of a scene's script page and declares the calls that load, save, insert,
 * delete and export it. The setters of the stored fields go through record::assign, which gets the
 * record along with the field, so that a change can mark the record dirty. The _OV setters and
 * those for the layer and the production write their member directly and leave that mark alone. A
 * private description ties the fields to the table. A default-built line has zeros, empty texts
 * and no production.
 */
#pragma once

#include "store/BaseDatabaseObject.h"
#include "store/RecordProtocol.h"

#include <QString>

#include <memory>

class Production;

// A freehand line drawn over a scene's lined-script page (a row of tblSceneLine): its points as one
// text, kept as given, its colour ("red|green|blue|alpha", empty for a new line) and where it was
// drawn. SceneLineTake rows link it to takes. The as-loaded texts are absent until a load.
class SceneLine : public BaseDatabaseObject
{
public:
    SceneLine() = default;
    // The stored row with that key; a key without a row gives the defaults with that key.
    SceneLine(qint64 primaryKey, Production* production);

    void save();
    void insertIntoDatabase(Production* production);
    void deleteFromDatabase();

    qint64 sceneLineID() const { return m_sceneLineID; }
    void setSceneLineID(qint64 value) { record::assign(*this, m_sceneLineID, value); }
    qint64 sceneID() const { return m_sceneID; }
    void setSceneID(qint64 value) { record::assign(*this, m_sceneID, value); }
    // Refers to the member itself, so it is valid only while the line lives and shows later
    // changes. Copy the text to keep an earlier value.
    const record::Text& percentages() const { return m_percentages; }
    void setPercentages(const record::Text& value) { record::assign(*this, m_percentages, value); }
    const record::Text& color() const { return m_color; }
    void setColor(const record::Text& value) { record::assign(*this, m_color, value); }
    float drawnRatio() const { return m_drawnRatio; }
    void setDrawnRatio(float value) { record::assign(*this, m_drawnRatio, value); }
    // A whole number and not a bool: the setter's type admits values other than 0 and 1.
    qint64 includeOnLinedScriptFlag() const { return m_includeOnLinedScriptFlag; }
    void setIncludeOnLinedScriptFlag(qint64 value)
    {
        record::assign(*this, m_includeOnLinedScriptFlag, value);
    }
    qint64 scriptRevisionID() const { return m_scriptRevisionID; }
    void setScriptRevisionID(qint64 value) { record::assign(*this, m_scriptRevisionID, value); }
    qint64 shotID() const { return m_shotID; }
    void setShotID(qint64 value) { record::assign(*this, m_shotID, value); }
    qint64 drawnInSection() const { return m_drawnInSection; }
    void setDrawnInSection(qint64 value) { record::assign(*this, m_drawnInSection, value); }
    qint64 cameraSectionCamera() const { return m_cameraSectionCamera; }
    void setCameraSectionCamera(qint64 value) { record::assign(*this, m_cameraSectionCamera, value); }

    // The display object showing the drawing, and whether it shows; nothing in the core sets them.
    // Neither is saved or marks the record dirty.
    const std::shared_ptr<void>& layer() const { return m_layer; }
    // The line shares ownership: the display object lives at least until another layer, or an
    // empty pointer, is set or the line is destroyed. A shared_ptr<void> made from a typed
    // shared_ptr still destroys the object by its real type, so this class needs no display
    // header.
    void setLayer(const std::shared_ptr<void>& layer) { m_layer = layer; }
    bool layerShowing() const { return m_layerShowing; }
    void setLayerShowing(bool value) { m_layerShowing = value; }

    QString xml() const;

    Production* production() const { return m_production; }
    // Only the pointer is kept; the line does not own the production, which must outlive its use
    // here.
    void setProduction(Production* production) { m_production = production; }

    // The as-loaded copies, one for each stored field except the key. Their setters are plain
    // assignments, so changing a copy does not make the line dirty.
    qint64 sceneID_OV() const { return m_sceneID_OV; }
    void setSceneID_OV(qint64 value) { m_sceneID_OV = value; }
    const record::Text& percentages_OV() const { return m_percentages_OV; }
    void setPercentages_OV(const record::Text& value) { m_percentages_OV = value; }
    const record::Text& color_OV() const { return m_color_OV; }
    void setColor_OV(const record::Text& value) { m_color_OV = value; }
    float drawnRatio_OV() const { return m_drawnRatio_OV; }
    void setDrawnRatio_OV(float value) { m_drawnRatio_OV = value; }
    qint64 includeOnLinedScriptFlag_OV() const { return m_includeOnLinedScriptFlag_OV; }
    void setIncludeOnLinedScriptFlag_OV(qint64 value) { m_includeOnLinedScriptFlag_OV = value; }
    qint64 scriptRevisionID_OV() const { return m_scriptRevisionID_OV; }
    void setScriptRevisionID_OV(qint64 value) { m_scriptRevisionID_OV = value; }
    qint64 shotID_OV() const { return m_shotID_OV; }
    void setShotID_OV(qint64 value) { m_shotID_OV = value; }
    qint64 drawnInSection_OV() const { return m_drawnInSection_OV; }
    void setDrawnInSection_OV(qint64 value) { m_drawnInSection_OV = value; }
    qint64 cameraSectionCamera_OV() const { return m_cameraSectionCamera_OV; }
    void setCameraSectionCamera_OV(qint64 value) { m_cameraSectionCamera_OV = value; }

private:
    // A member function, because the description holds pointers to private fields.
    static const record::Description<SceneLine>& description();

    qint64 m_sceneLineID = 0;
    qint64 m_sceneID = 0;
    record::Text m_percentages{QStringLiteral("")};
    record::Text m_color{QStringLiteral("")};
    float m_drawnRatio = 0.0f;
    qint64 m_includeOnLinedScriptFlag = 0;
    qint64 m_scriptRevisionID = 0;
    qint64 m_shotID = 0;
    qint64 m_drawnInSection = 0;
    qint64 m_cameraSectionCamera = 0;

    qint64 m_sceneID_OV = 0;
    // No initialiser here, unlike m_percentages, which starts as a present but empty text. Code
    // that reads the copy before a load must allow for no value.
    record::Text m_percentages_OV;
    record::Text m_color_OV;
    float m_drawnRatio_OV = 0.0f;
    qint64 m_includeOnLinedScriptFlag_OV = 0;
    qint64 m_scriptRevisionID_OV = 0;
    qint64 m_shotID_OV = 0;
    qint64 m_drawnInSection_OV = 0;
    qint64 m_cameraSectionCamera_OV = 0;

    std::shared_ptr<void> m_layer;
    bool m_layerShowing = false;
    Production* m_production = nullptr;
};
