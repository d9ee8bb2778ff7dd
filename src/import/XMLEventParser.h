#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

class XMLEventParser;

// Receives the events of an XMLEventParser, in document order and on the thread that parses.
class XMLEventParserDelegate
{
public:
    virtual ~XMLEventParserDelegate() = default;

    // An element starts; attributes map each attribute's name to its value.
    virtual void parser(XMLEventParser& xmlParser, const QString& elementName, const QString& namespaceURI,
                        const QString& qualifiedName, const QHash<QString, QString>& attributes) = 0;
    // A run of character data, white space between elements included. CDATA sections are not
    // reported.
    virtual void parser(XMLEventParser& xmlParser, const QString& characters) = 0;
    // An element ends.
    virtual void parser(XMLEventParser& xmlParser, const QString& elementName, const QString& namespaceURI,
                        const QString& qualifiedName) = 0;
};

// An event-driven reader of one XML document held in memory. It never loads anything from outside
// the given bytes: no external DTD or entity is fetched, and a reference to an entity that the
// document does not declare stops the parse as an error. Names are reported as written (prefix
// included); namespaces are not processed, so namespaceURI is always empty.
//
// Documents that declare windows-1252 or MacRoman are converted to UTF-8 with the program's own
// tables first, so that they read the same whatever codecs the Qt build carries.
class XMLEventParser
{
public:
    explicit XMLEventParser(const QByteArray& data);

    void setDelegate(XMLEventParserDelegate* delegate) { m_delegate = delegate; }

    // Reads the whole document, reporting events as they come. False when the bytes are not a
    // well-formed document (events up to the error have been reported).
    bool parse();
    QString errorString() const { return m_errorString; }

    // The bytes as the reader sees them: a document without a byte-order mark whose declaration
    // names windows-1252 or MacRoman (any spelling in use, any case) comes back as UTF-8 with the
    // declaration saying so; anything else comes back unchanged.
    static QByteArray preparedInput(const QByteArray& data);

private:
    QByteArray m_data;
    XMLEventParserDelegate* m_delegate = nullptr;
    QString m_errorString;
};
