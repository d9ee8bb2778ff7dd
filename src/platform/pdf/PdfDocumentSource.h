#pragma once

#include <QByteArray>
#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QFile;
class QPDF;
class QPDFObjGen;
class QPDFObjectHandle;
class QPDFPageObjectHelper;

// An opened PDF document for the importer: opening and unlocking, the pages and their boxes.
// One per import, owned by the worker that runs it.
class PdfDocumentSource
{
public:
    enum class OpenResult { Opened, NotAPdfDocument, WrongPassword, NoPages };

    PdfDocumentSource();
    ~PdfDocumentSource();
    PdfDocumentSource(const PdfDocumentSource&) = delete;
    PdfDocumentSource& operator=(const PdfDocumentSource&) = delete;

    // Opens the file, unlocking it with the password when it is encrypted. The password is used
    // for nothing else.
    OpenResult open(const QString& path, const QString& password);
    void close();

    qint64 pageCount() const { return qint64(m_pages.size()); }
    // page counts from 0. A page taken before releaseObjectsRead is not to be used after it.
    QPDFPageObjectHelper& page(qint64 index);

    // Lets go of every object the library has read and kept so far (pages, resources, fonts),
    // so that a long document's objects do not pile up while its pages are read one by one: the
    // document is opened again as it was, and each page is read afresh when it is next taken.
    // Does nothing for a document whose pages the library had to mend while listing them.
    void releaseObjectsRead();

    // The crop box, normalised and cut to the media box; none when the page has no usable box.
    static std::optional<QSizeF> paperSize(QPDFPageObjectHelper& page);

private:
    void process(QPDF& document, const QByteArray& fileName, const char* password);

    std::shared_ptr<QFile> m_file; // the file the document is read from; outlives m_document
    QByteArray m_fileName;
    QByteArray m_password; // the one that opened the document, for opening it again
    bool m_reopenable = false;
    std::unique_ptr<QPDF> m_document;
    std::vector<QPDFPageObjectHelper> m_pages;
    std::vector<QPDFObjGen> m_pageObjects; // each page's object, for reading it afresh
    std::vector<bool> m_pageRead;          // the page's helper belongs to the current opening
};
