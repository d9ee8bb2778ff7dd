/*
 * Holds one sample script per format, two as literal XML and one assembled at run time because its
 * records and then its whole text are scrambled: tagged wraps a value, record scrambles joined
 * fields, and exchangeFile puts the groups together. In the Final Draft sample, page positions
 * count each paragraph's characters plus one break, and the script note takes none. The action of
 * scene 2 starts at 141, so page 2, locked at 221, begins 80 characters in, at "He reaches the
 * door." Changing any body text before a locked page therefore means moving the positions after
 * it.
 */
#pragma once

// Whole scripts of each format as the writing programs lay them out: the end-to-end tests read
// them, and the fuzz targets start from them.

#include "store/Utilities.h"

#include <QString>
#include <QStringList>

namespace xmlfixtures
{

// A few pages of a Final Draft script: title page, scene properties, a script note, element
// settings, locked pages with a page start inside an action, dual dialogue, an omitted scene and an
// act.
inline constexpr const char* finalDraftScript = R"(<?xml version="1.0" encoding="UTF-8" standalone="no" ?>
<FinalDraft DocumentType="Script" Template="No" Version="4">

  <Content>
    <Paragraph Type="New Act">
      <Text>Act One</Text>
    </Paragraph>
    <Paragraph Number="1" Type="Scene Heading">
      <SceneProperties Length="3/8" Page="1" Title="Kitchen">
        <SceneArcBeats>
          <CharacterArcBeat Name="ANNA">
            <Paragraph Alignment="Left" FirstIndent="0.00" Leading="Regular" LeftIndent="0.00">
              <Text>Anna waits.</Text>
            </Paragraph>
          </CharacterArcBeat>
        </SceneArcBeats>
      </SceneProperties>
      <Text>INT. KITCHEN - NIGHT</Text>
    </Paragraph>
    <Paragraph Type="Action">
      <Text>Rain lashes the window. </Text>
      <Text Style="Bold">ANNA</Text>
      <Text> (30s) stirs a pot.</Text>
    </Paragraph>
    <ScriptNote>
      <Paragraph>
        <Text>Check the rain machine.</Text>
      </Paragraph>
    </ScriptNote>
    <Paragraph Type="Character">
      <Text>Anna</Text>
    </Paragraph>
    <Paragraph Type="Parenthetical">
      <Text>(to herself)</Text>
    </Paragraph>
    <Paragraph Type="Dialogue">
      <Text>Where is he?</Text>
    </Paragraph>
    <Paragraph Type="Transition">
      <Text>CUT TO:</Text>
    </Paragraph>
    <Paragraph Number="2" Type="Scene Heading">
      <Text>EXT. STREET - CONTINUOUS</Text>
    </Paragraph>
    <Paragraph Type="Action">
      <Text>BOB (40s) runs through the downpour, splashing through every puddle on the way. He reaches the door.</Text>
    </Paragraph>
    <Paragraph>
      <DualDialogue>
        <Paragraph Type="Character">
          <Text>Anna</Text>
        </Paragraph>
        <Paragraph Type="Dialogue">
          <Text>Is that you?</Text>
        </Paragraph>
        <Paragraph Type="Character">
          <Text>Bob</Text>
        </Paragraph>
        <Paragraph Type="Parenthetical">
          <Text>(shouting)</Text>
        </Paragraph>
        <Paragraph Type="Dialogue">
          <Text>Open up!</Text>
        </Paragraph>
      </DualDialogue>
    </Paragraph>
    <Paragraph Number="3" Type="Scene Heading">
      <OmittedScene>
        <Paragraph Number="3" Type="Scene Heading">
          <Text>INT. HALLWAY - NIGHT</Text>
        </Paragraph>
        <Paragraph Type="Action">
          <Text>Bob drips on the carpet.</Text>
        </Paragraph>
      </OmittedScene>
      <Text>OMITTED</Text>
    </Paragraph>
    <Paragraph Number="4" Type="Scene Heading">
      <Text>INT. CAR - NIGHT</Text>
    </Paragraph>
    <Paragraph Type="Character">
      <Text>Bob</Text>
    </Paragraph>
    <Paragraph Type="Dialogue">
      <Text>Drive.</Text>
    </Paragraph>
    <Paragraph Type="END OF ACT">
      <Text>END OF ACT ONE</Text>
    </Paragraph>
  </Content>

  <TitlePage>
    <Content>
      <Paragraph Alignment="Center" Type="Text">
        <Text>THE LONG NIGHT</Text>
      </Paragraph>
      <Paragraph Alignment="Center" Type="Text">
        <Text>written by</Text>
      </Paragraph>
    </Content>
  </TitlePage>

  <ElementSettings Type="Scene Heading">
    <FontSpec AdornmentStyle="0" Background="#FFFFFFFFFFFF" Color="#000000000000" Font="Courier Final Draft" RevisionID="0" Size="12" Style="AllCaps"/>
    <ParagraphSpec Alignment="Left" FirstIndent="0.00" Leading="Regular" LeftIndent="1.50" RightIndent="7.50" SpaceBefore="24" Spacing="1" StartsNewPage="No"/>
    <Behavior PaginateAs="Scene Heading" ReturnKey="Action" Shortcut="1"/>
  </ElementSettings>
  <ElementSettings Type="Action">
    <FontSpec Font="Courier Final Draft" Size="12"/>
    <ParagraphSpec Alignment="Left" FirstIndent="0.00" Leading="Regular" LeftIndent="1.50" RightIndent="7.50" SpaceBefore="12" Spacing="1" StartsNewPage="No"/>
  </ElementSettings>
  <ElementSettings Type="Character">
    <FontSpec Font="Courier Final Draft" Size="12" Style="AllCaps"/>
    <ParagraphSpec Alignment="Left" FirstIndent="0.00" Leading="Regular" LeftIndent="3.50" RightIndent="7.25" SpaceBefore="12" Spacing="1" StartsNewPage="No"/>
  </ElementSettings>
  <ElementSettings Type="Parenthetical">
    <FontSpec Font="Courier Final Draft" Size="12"/>
    <ParagraphSpec Alignment="Left" FirstIndent="-0.10" Leading="Regular" LeftIndent="3.00" RightIndent="5.50" SpaceBefore="0" Spacing="1" StartsNewPage="No"/>
  </ElementSettings>
  <ElementSettings Type="Dialogue">
    <FontSpec Font="Courier Final Draft" Size="12"/>
    <ParagraphSpec Alignment="Left" FirstIndent="0.00" Leading="Regular" LeftIndent="2.50" RightIndent="6.00" SpaceBefore="0" Spacing="1" StartsNewPage="No"/>
  </ElementSettings>
  <ElementSettings Type="Transition">
    <FontSpec Font="Courier Final Draft" Size="12" Style="AllCaps"/>
    <ParagraphSpec Alignment="Right" FirstIndent="0.00" Leading="Regular" LeftIndent="5.50" RightIndent="7.10" SpaceBefore="12" Spacing="1" StartsNewPage="No"/>
  </ElementSettings>

  <LockedPages>
    <LockedPage PageNumber="1" Position="0"/>
    <LockedPage PageNumber="2" Position="221"/>
    <LockedPage PageNumber="2A" Position="255"/>
    <LockedPage PageNumber="3" Position="283"/>
  </LockedPages>
</FinalDraft>
)";

// A few pages of a Screenwriter document: styles, extensions, an act, a cue with an extension,
// page breaks, dual dialogue, an omitted scene and the end of the act.
inline constexpr const char* screenwriterScript = R"(<?xml version="1.0" encoding="UTF-8"?>
<MovieMagicScreenwriter Version="6.0">
  <DocumentStyles>
    <SceneStyle><LM>15</LM><RM>10</RM><LB>20</LB></SceneStyle>
    <ActionStyle><LM>15</LM><RM>10</RM><LB>10</LB></ActionStyle>
    <CharNameStyle><LM>35</LM><RM>15</RM><LB>10</LB></CharNameStyle>
    <DialogueStyle><LM>25</LM><RM>20</RM><LB>0</LB></DialogueStyle>
    <ParenthStyle><LM>30</LM><RM>25</RM><LB>0</LB></ParenthStyle>
    <TransitionStyle><LM>55</LM><RM>10</RM><LB>10</LB></TransitionStyle>
    <ActInfoStyle><LM>15</LM><RM>10</RM><LB>20</LB></ActInfoStyle>
    <LeftColCharNameIndents>
      <LeftIndent>25</LeftIndent>
      <RightIndent>45</RightIndent>
    </LeftColCharNameIndents>
    <RightColCharNameIndents>
      <LeftIndent>55</LeftIndent>
      <RightIndent>10</RightIndent>
    </RightColCharNameIndents>
  </DocumentStyles>
  <Extensions>
    <Elem><Text>V.O.</Text></Elem>
    <Elem><Text>O.S.</Text></Elem>
    <Elem><Text>CONT'D</Text></Elem>
  </Extensions>
  <Paragraphs>
    <Paragraph>
      <Type>Title</Type>
      <ElementText><Text>THE LONG NIGHT</Text></ElementText>
    </Paragraph>
    <Paragraph>
      <Type>New Act</Type>
      <ElementText><Text>ACT</Text></ElementText>
      <ActInfoNumber> ONE</ActInfoNumber>
    </Paragraph>
    <Paragraph>
      <Type>Scene Heading</Type>
      <SceneNumber>1</SceneNumber>
      <ScenePageCount>3/8</ScenePageCount>
      <ElementText><Text>int. kitchen - night</Text></ElementText>
    </Paragraph>
    <Paragraph>
      <Type>Scene Info</Type>
      <ElementText><Text>Anna waits.</Text></ElementText>
    </Paragraph>
    <Paragraph>
      <Type>Action</Type>
      <ElementText>
        <Text>Rain lashes </Text><Text>the window.</Text>
      </ElementText>
    </Paragraph>
    <Paragraph>
      <Type>Character</Type>
      <LM>35</LM>
      <ElementText><Text>ANNA</Text></ElementText>
      <Ext>UserExt1</Ext>
    </Paragraph>
    <Paragraph>
      <Type>Parenthetical</Type>
      <ElementText><Text>to herself</Text></ElementText>
    </Paragraph>
    <Paragraph>
      <Type>Dialogue</Type>
      <ElementText><Text>Where is he?</Text></ElementText>
    </Paragraph>
    <Paragraph>
      <Type>Page Break</Type>
      <PageNumber>2</PageNumber>
    </Paragraph>
    <Paragraph>
      <Type>Scene Heading</Type>
      <SceneNumber>2</SceneNumber>
      <ElementText><Text>EXT. STREET - CONTINUOUS</Text></ElementText>
    </Paragraph>
    <Paragraph>
      <Type>Character</Type>
      <LM>25</LM>
      <ElementText><Text>ANNA</Text></ElementText>
    </Paragraph>
    <Paragraph>
      <Type>Dialogue</Type>
      <ElementText><Text>Is that you?</Text></ElementText>
    </Paragraph>
    <Paragraph>
      <Type>Character</Type>
      <LM>55</LM>
      <ElementText><Text>BOB</Text></ElementText>
    </Paragraph>
    <Paragraph>
      <Type>Dialogue</Type>
      <ElementText><Text>Open up!</Text></ElementText>
    </Paragraph>
    <Paragraph>
      <Type>Scene Heading</Type>
      <SceneNumber>3</SceneNumber>
      <ElementText><Text>OMITTED</Text></ElementText>
    </Paragraph>
    <Paragraph>
      <Type>Forced Page Break</Type>
      <PageNumber>2A</PageNumber>
    </Paragraph>
    <Paragraph>
      <Type>Scene Heading</Type>
      <SceneNumber>4</SceneNumber>
      <ElementText><Text>INT. CAR - NIGHT</Text></ElementText>
    </Paragraph>
    <Paragraph>
      <Type>Character</Type>
      <LM>35</LM>
      <ElementText><Text>BOB’S VOICE</Text></ElementText>
    </Paragraph>
    <Paragraph>
      <Type>Dialogue</Type>
      <ElementText><Text>Drive.</Text></ElementText>
    </Paragraph>
    <Paragraph>
      <Type>Transition</Type>
      <ElementText><Text>CUT TO:</Text></ElementText>
    </Paragraph>
    <Paragraph>
      <Type>Page Break</Type>
      <PageNumber>3</PageNumber>
    </Paragraph>
    <Paragraph>
      <Type>End of Act</Type>
      <ElementText><Text>END OF ACT ONE</Text></ElementText>
    </Paragraph>
  </Paragraphs>
</MovieMagicScreenwriter>
)";

// ---- Script-exchange files ----------------------------------------------------------------------

inline QString tagged(const QString& tag, const QString& value)
{
    // The value goes in exactly as given, with nothing escaped. exchangeFile relies on this when
    // it passes text that is already tagged, such as a run of records, as the value of a group.
    // For the same reason a plain value must not contain an angle bracket, which would read as the
    // start of a tag. An empty value still produces both tags with nothing between them, as the
    // CHARACTER field of each part does.
    return QLatin1Char('<') + tag + QLatin1Char('>') + value + QLatin1String("</") + tag + QLatin1Char('>');
}

// A record of a group: its fields in plain tags, scrambled once more inside the record's own tag.
inline QString record(const QString& tag, const QStringList& fields)
{
    // The order of the steps matters: the fields are joined with no separator, the joined text is
    // scrambled as one string, and only then is the record's tag put around it. The tag has to
    // stay outside the scrambled text because a group holds several records side by side, and a
    // reader needs the tags to tell where one ends and the next begins. Fields are expected to be
    // tagged by the caller; a bare string is also accepted, and the end-of-act record uses that.
    return tagged(tag, Utilities::stringWithEncryption(fields.join(QString())));
}

// A small exchange file: two scenes, three parts, a layout and an end-of-act page.
inline QString exchangeFile()
{
    // The id is written both as SCENEID and as SORTORDER, so ids have to rise in the order the
    // scenes should take. The number is the printed one and independent of the id: the second
    // scene has id 2 but number 2A. Anything that refers to a scene has to use the id.
    const auto scene = [](const char* id, const char* number) {
        // The remaining fields are the same for every scene: page 1, included, and with a heading.
        // Numbers and flags are written as text like any other field, and the fields appear in the
        // file in the order listed here. A sample that needs an omitted scene or one on another
        // page would have to turn these constants into parameters.
        return record(QStringLiteral("SCRIPTIMPORTSCENE"),
                      {tagged(QStringLiteral("SCENEID"), QLatin1String(id)),
                       tagged(QStringLiteral("SCENENUMBER"), QLatin1String(number)),
                       tagged(QStringLiteral("SORTORDER"), QLatin1String(id)),
                       tagged(QStringLiteral("SCRIPTPAGENUMBER"), QStringLiteral("1")),
                       tagged(QStringLiteral("INCLUDEDFLAG"), QStringLiteral("1")),
                       tagged(QStringLiteral("HASHEADING"), QStringLiteral("1"))});
    };
    // The sceneID has to match the id of a scene in the file, not its printed number: part 3 names
    // scene 2, which is the scene numbered 2A. The part's own id doubles as PAGEORDER, so the
    // order runs 1, 2, 3 through the whole script and does not start again with each scene.
    const auto part = [](const char* id, const char* sceneID, const char* type, const char* text) {
        // The cue is left empty because the sample uses only types 1 and 2, which the Final Draft
        // tests show to be headings and actions, and those carry no character. The arguments are
        // read as Latin-1, so they should stay plain ASCII; a UTF-8 literal with a curly
        // apostrophe would turn into three wrong characters. Each part is given a line count of 1
        // and page 1, whatever its text.
        return record(QStringLiteral("SCRIPTIMPORTSCRIPTPART"),
                      {tagged(QStringLiteral("SCRIPTPARTID"), QLatin1String(id)),
                       tagged(QStringLiteral("SCENEID"), QLatin1String(sceneID)),
                       tagged(QStringLiteral("PAGENUMBER"), QStringLiteral("1")),
                       tagged(QStringLiteral("PAGEORDER"), QLatin1String(id)),
                       tagged(QStringLiteral("PARTTYPE"), QLatin1String(type)),
                       tagged(QStringLiteral("SCRIPTTEXT"), QLatin1String(text)),
                       tagged(QStringLiteral("CHARACTER"), QString()),
                       tagged(QStringLiteral("LINES"), QStringLiteral("1"))});
    };
    // The watermark and page count are single values placed directly in their tags, while each
    // group tag encloses one or more scrambled records. The layout is for type 2 with indents
    // already in points: 108 and 540 are the 1.50 and 7.50 inches of the Final Draft samples at 72
    // points to the inch. The end-of-act record holds the bare page number 2 without a field tag,
    // and that number agrees with the page count, so both have to change together.
    const QString plain =
        tagged(QStringLiteral("WATERMARK"), QStringLiteral("DRAFT")) +
        tagged(QStringLiteral("PAGECOUNT"), QStringLiteral("2")) +
        tagged(QStringLiteral("ELEMENTS"),
               record(QStringLiteral("PDFELEMENT"),
                      {tagged(QStringLiteral("ELEMENTTYPE"), QStringLiteral("2")),
                       tagged(QStringLiteral("LEFTINDENT"), QStringLiteral("108.0")),
                       tagged(QStringLiteral("MAXRIGHTPOSITION"), QStringLiteral("540.0"))})) +
        tagged(QStringLiteral("SCRIPTIMPORTSCENES"), scene("1", "1") + scene("2", "2A")) +
        tagged(QStringLiteral("SCRIPTIMPORTSCRIPTPARTS"), part("1", "1", "1", "INT. HOUSE - DAY") +
                                                              part("2", "1", "2", "Anna waits.") +
                                                              part("3", "2", "1", "EXT. YARD - DAY")) +
        tagged(QStringLiteral("ENDOFACTPAGES"),
               record(QStringLiteral("ENDOFACTPAGE"), {QStringLiteral("2")}));
    // This is the second scrambling, over text whose records were scrambled already. A reader has
    // to undo it first, since the group tags cannot be found before that, and then undo each
    // record on its own. The result is a string, not bytes: a test that writes it to disk has to
    // encode it first, as the file import test does with toUtf8 for its own exchange text.
    return Utilities::stringWithEncryption(plain);
}

} // namespace xmlfixtures
