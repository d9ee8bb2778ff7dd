#pragma once

#include <QList>
#include <QNetworkReply>
#include <QObject>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class QNetworkAccessManager;

// The bytes of a cloud backup, sent to and fetched from blob storage through its REST interface
// under the shared-access query the company service hands out. A blob is written by one PUT from a
// byte range of a file and read by one GET streamed to a file, so memory stays near one buffer
// whatever the file's size. Every call is asynchronous on the main thread.
//
// The shared-access query is a secret: it never reaches a log line or a failure's description.
class BlobTransfer : public QObject
{
    Q_OBJECT

public:
    // The largest blob; a larger file goes in numbered parts of this size.
    static constexpr qint64 PartSize = 52428800;
    // The user default holding the storage account's address: scheme, host, port and path.
    static constexpr const char* StorageAddressKey = "blobStorageAddress";

    struct Part {
        QString name;
        qint64 offset = 0;
        qint64 length = 0;

        friend bool operator==(const Part&, const Part&) = default;
    };

    // The blobs of a file of that size under the base name: one blob named base when it fits,
    // else base1, base2, … each PartSize bytes but the last.
    static QList<Part> partPlan(const QString& base, qint64 size);
    // The query of a grant: the text after its first "?", its parameters separated by "&amp;". One
    // parameter is used unchanged; four or more give the first four joined with "&"; two or three
    // are all joined with "&".
    static QString grantQuery(const QString& grant);
    // storage + "/" + container + "/" + name + "?" + query.
    static QUrl blobAddress(const QString& storage, const QString& container, const QString& name,
                            const QString& query);
    // Whether the storage address may be used: https, or http to a loopback host, with a host.
    static bool isAcceptable(const QString& storage);
    // The storage address of the user defaults; empty when unset or refused.
    static QString storageAddress();

    // How a call ended: done, or the failure's description, "HTTP <code> <reason>" or the
    // transport's error without the address.
    struct Outcome {
        bool succeeded = false;
        int status = 0;
        QString failure;
    };
    using Done = std::function<void(const Outcome& outcome)>;

    explicit BlobTransfer(QObject* parent = nullptr);
    ~BlobTransfer() override;

    // PUTs length bytes of the file from offset as a block blob; it must answer 201.
    void put(const QUrl& blob, const QString& path, qint64 offset, qint64 length, Done done);
    // GETs the blob and appends its bytes to the file at path; it must answer 200 with a body as
    // long as its Content-Length, every byte written.
    void get(const QUrl& blob, const QString& path, Done done);

    // The TLS settings of every call: the system's, unless replaced (a test adds its own CA).
    void setSslConfiguration(const QSslConfiguration& configuration);
    // The time a transfer may stall; the program's is 600 s, a test shortens it.
    static void setTransferTimeout(int milliseconds);
    static int transferTimeout();

    // A transport error's text with every address taken out.
    static QString withoutAddresses(const QString& text);

private:
    QNetworkRequest request(const QUrl& blob) const;

    std::unique_ptr<QNetworkAccessManager> m_manager;
    QSslConfiguration m_ssl;
};
