/*
 * Holds one arrow record in memory and the calls that move it to and from its production's
 * database. Column values live in pairs: a current field, changed through record::assign, and an
 * _OV copy with a plain setter. The private description() ties each pair to its column and serves
 * every database call as well as xml(). A stored arrow is built with its key, edited and then
 * saved with save(); a new one is default-constructed, filled in and passed to
 * insertIntoDatabase(). The display layer and the production pointer stand outside these pairs.
 */
#pragma once

#include "store/BaseDatabaseObject.h"
#include "store/RecordProtocol.h"

#include <QString>

#include <memory>

class Production;

// An arrow drawn over a scene's lined-script page (a row of tblSceneArrow), between two ends given
// as horizontal and vertical percentages of the page, with its colour ("red|green|blue|alpha",
// opaque black for a new arrow) and a note. SceneArrowTake rows link it to takes. The as-loaded
// texts are absent until a load.
class SceneArrow : public BaseDatabaseObject
{
public:
    // Starts with key 0 and no production. insertIntoDatabase() supplies the production, while
    // save() relies on the one already held.
    SceneArrow() = default;
    // The stored row with that key; a key without a row gives the defaults with that key.
    SceneArrow(qint64 primaryKey, Production* production);

    void save();
    void insertIntoDatabase(Production* production);
    void deleteFromDatabase();

    qint64 sceneArrowID() const { return m_sceneArrowID; }
    // The key takes the same record::assign path as the columns, although it has no _OV copy.
    void setSceneArrowID(qint64 value) { record::assign(*this, m_sceneArrowID, value); }
    qint64 sceneID() const { return m_sceneID; }
    void setSceneID(qint64 value) { record::assign(*this, m_sceneID, value); }
    float end1HorizontalPercentage() const { return m_end1HorizontalPercentage; }
    // The percentage is handed on as given: this class does not clamp it or compare it with the
    // other end, so the ends may lie in either order.
    void setEnd1HorizontalPercentage(float value)
    {
        record::assign(*this, m_end1HorizontalPercentage, value);
    }
    float end1VerticalPercentage() const { return m_end1VerticalPercentage; }
    void setEnd1VerticalPercentage(float value) { record::assign(*this, m_end1VerticalPercentage, value); }
    float end2HorizontalPercentage() const { return m_end2HorizontalPercentage; }
    void setEnd2HorizontalPercentage(float value)
    {
        record::assign(*this, m_end2HorizontalPercentage, value);
    }
    float end2VerticalPercentage() const { return m_end2VerticalPercentage; }
    void setEnd2VerticalPercentage(float value) { record::assign(*this, m_end2VerticalPercentage, value); }
    const record::Text& color() const { return m_color; }
    // The text is kept whole and its four parts are not parsed or checked here, so a caller has to
    // pass all of them, for example "255|0|0|255" for opaque red.
    void setColor(const record::Text& value) { record::assign(*this, m_color, value); }
    float drawnRatio() const { return m_drawnRatio; }
    void setDrawnRatio(float value) { record::assign(*this, m_drawnRatio, value); }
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
    const record::Text& note() const { return m_note; }
    void setNote(const record::Text& value) { record::assign(*this, m_note, value); }

    // The display object showing the drawing, and whether it shows; nothing in the core sets them.
    // Neither is saved or marks the record dirty.
    const std::shared_ptr<void>& layer() const { return m_layer; }
    // Takes a share in the display object, which therefore lives at least until another layer or a
    // null pointer is set or the arrow is destroyed. The showing flag is separate and keeps its
    // value when the layer changes.
    void setLayer(const std::shared_ptr<void>& layer) { m_layer = layer; }
    bool layerShowing() const { return m_layerShowing; }
    void setLayerShowing(bool value) { m_layerShowing = value; }

    QString xml() const;

    Production* production() const { return m_production; }
    // Changes the pointer alone: nothing is written to a database and the key stays as it was, so
    // later calls work with the new production under the old key.
    void setProduction(Production* production) { m_production = production; }

    // The _OV setters bypass record::assign, so they neither touch the current value nor mark the
    // record dirty. Calling setSceneID(7) leaves sceneID_OV() to be changed separately.
    qint64 sceneID_OV() const { return m_sceneID_OV; }
    void setSceneID_OV(qint64 value) { m_sceneID_OV = value; }
    float end1HorizontalPercentage_OV() const { return m_end1HorizontalPercentage_OV; }
    void setEnd1HorizontalPercentage_OV(float value) { m_end1HorizontalPercentage_OV = value; }
    float end1VerticalPercentage_OV() const { return m_end1VerticalPercentage_OV; }
    void setEnd1VerticalPercentage_OV(float value) { m_end1VerticalPercentage_OV = value; }
    float end2HorizontalPercentage_OV() const { return m_end2HorizontalPercentage_OV; }
    void setEnd2HorizontalPercentage_OV(float value) { m_end2HorizontalPercentage_OV = value; }
    float end2VerticalPercentage_OV() const { return m_end2VerticalPercentage_OV; }
    void setEnd2VerticalPercentage_OV(float value) { m_end2VerticalPercentage_OV = value; }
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
    const record::Text& note_OV() const { return m_note_OV; }
    void setNote_OV(const record::Text& value) { m_note_OV = value; }

private:
    // Private because it names private fields; the member functions pass it to the record
    // functions themselves.
    static const record::Description<SceneArrow>& description();

    qint64 m_sceneArrowID = 0;
    qint64 m_sceneID = 0;
    float m_end1HorizontalPercentage = 0.0f;
    float m_end1VerticalPercentage = 0.0f;
    float m_end2HorizontalPercentage = 0.0f;
    float m_end2VerticalPercentage = 0.0f;
    record::Text m_color{QStringLiteral("0|0|0|255")};
    float m_drawnRatio = 0.0f;
    qint64 m_includeOnLinedScriptFlag = 0;
    qint64 m_scriptRevisionID = 0;
    qint64 m_shotID = 0;
    qint64 m_drawnInSection = 0;
    qint64 m_cameraSectionCamera = 0;
    record::Text m_note{QStringLiteral("")};

    qint64 m_sceneID_OV = 0;
    float m_end1HorizontalPercentage_OV = 0.0f;
    float m_end1VerticalPercentage_OV = 0.0f;
    float m_end2HorizontalPercentage_OV = 0.0f;
    float m_end2VerticalPercentage_OV = 0.0f;
    // Left without the colour default of m_color, so before a load the two differ: the current
    // text is "0|0|0|255" and this one is absent. The numeric pairs, in contrast, both start at 0.
    record::Text m_color_OV;
    float m_drawnRatio_OV = 0.0f;
    qint64 m_includeOnLinedScriptFlag_OV = 0;
    qint64 m_scriptRevisionID_OV = 0;
    qint64 m_shotID_OV = 0;
    qint64 m_drawnInSection_OV = 0;
    qint64 m_cameraSectionCamera_OV = 0;
    record::Text m_note_OV;

    // The void type keeps display classes out of this header; a shared_ptr made from a typed
    // object still destroys it as its real type.
    std::shared_ptr<void> m_layer;
    bool m_layerShowing = false;
    // Not owned: the arrow never deletes the production, which must outlive any call that uses it.
    // Null until a constructor, setProduction() or insertIntoDatabase() sets it.
    Production* m_production = nullptr;
};
