// A production of 160 MiB backed up to blob storage in four parts and downloaded again, as the
// backup command and the backups window send and fetch it (each part PUT from a slice of the file,
// each GET streamed to disk), against a baseline in the same run that PUTs and GETs the same four
// blobs from memory with plain network calls. The storage emulator runs on 127.0.0.1.
// Targets: the round trip at most 3x the baseline (medians of three rounds each, taking turns), and
// the program's peak resident memory at most 64 MiB above its level before the first round trip.
#include "BenchTargets.h"
#include "support/BlobStorage.h"
#include "sync/services/BlobTransfer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryDir>
#include <QUuid>

#include <sys/resource.h>

#include <cstdio>
#include <stdexcept>

namespace
{

constexpr qint64 ProductionSize = 160LL * 1024 * 1024;

QString newName()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
}

double peakResidentMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// Runs events until the count of finished calls reaches wanted.
void waitFor(const int& finished, int wanted)
{
    QElapsedTimer clock;
    clock.start();
    while (finished < wanted) {
        if (clock.elapsed() > 600000)
            throw std::runtime_error("a transfer did not end");
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
}

// A file of that size with a different byte pattern in every mebibyte, written a mebibyte at a
// time.
void writeProduction(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write the production");
    QByteArray chunk(1 << 20, '\0');
    for (qint64 written = 0; written < ProductionSize; written += chunk.size()) {
        chunk.fill(char('A' + (written >> 20) % 26));
        file.write(chunk);
    }
}

struct Storage {
    BlobStorage emulator;
    QString container;
    QString query;
};

// The program's way: every part PUT from its slice of the file, then every part GET appended to
// the download.
double programRoundTrip(Storage& storage, const QString& source, const QString& download)
{
    BlobTransfer transfer;
    const QString base = newName();
    const QList<BlobTransfer::Part> parts = BlobTransfer::partPlan(base, QFileInfo(source).size());
    if (parts.size() != 4)
        throw std::runtime_error("the production is not four parts");
    QFile::remove(download);
    QElapsedTimer clock;
    clock.start();
    int finished = 0;
    bool failed = false;
    for (const BlobTransfer::Part& part : parts) {
        transfer.put(BlobTransfer::blobAddress(storage.emulator.address(), storage.container, part.name,
                                               storage.query),
                     source, part.offset, part.length, [&](const BlobTransfer::Outcome& outcome) {
                         failed = failed || !outcome.succeeded;
                         ++finished;
                     });
        waitFor(finished, finished + 1);
    }
    for (const BlobTransfer::Part& part : parts) {
        transfer.get(BlobTransfer::blobAddress(storage.emulator.address(), storage.container, part.name,
                                               storage.query),
                     download, [&](const BlobTransfer::Outcome& outcome) {
                         failed = failed || !outcome.succeeded;
                         ++finished;
                     });
        waitFor(finished, finished + 1);
    }
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    if (failed || QFileInfo(download).size() != ProductionSize)
        throw std::runtime_error("the program's round trip failed");
    return ms;
}

// The baseline: the same four blobs PUT from memory and read back into memory.
double baselineRoundTrip(Storage& storage, const QByteArray& bytes)
{
    QNetworkAccessManager manager;
    const QString base = newName();
    const QList<BlobTransfer::Part> parts = BlobTransfer::partPlan(base, bytes.size());
    QElapsedTimer clock;
    clock.start();
    int finished = 0;
    bool failed = false;
    qint64 received = 0;
    for (const BlobTransfer::Part& part : parts) {
        QNetworkRequest request(BlobTransfer::blobAddress(storage.emulator.address(), storage.container,
                                                          part.name, storage.query));
        request.setRawHeader("x-ms-blob-type", "BlockBlob");
        QNetworkReply* reply = manager.put(request, bytes.mid(part.offset, part.length));
        QObject::connect(reply, &QNetworkReply::finished, [&finished, &failed, reply] {
            failed = failed || reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 201;
            reply->deleteLater();
            ++finished;
        });
        waitFor(finished, finished + 1);
    }
    for (const BlobTransfer::Part& part : parts) {
        QNetworkReply* reply = manager.get(QNetworkRequest(BlobTransfer::blobAddress(
            storage.emulator.address(), storage.container, part.name, storage.query)));
        QObject::connect(reply, &QNetworkReply::finished, [&finished, &received, reply] {
            received += reply->readAll().size();
            reply->deleteLater();
            ++finished;
        });
        waitFor(finished, finished + 1);
    }
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    if (failed || received != bytes.size())
        throw std::runtime_error("the baseline round trip failed");
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    bench::Targets targets("cloud_backup");
    try {
        Storage storage;
        if (!storage.emulator.start())
            throw std::runtime_error(storage.emulator.failure().toStdString());
        storage.container = newName();
        storage.query = BlobTransfer::grantQuery(storage.emulator.grant(storage.container));
        QTemporaryDir folder;
        const QString source = folder.filePath(QStringLiteral("Large.corvina"));
        const QString download = folder.filePath(QStringLiteral("Fetched.corvina"));
        writeProduction(source);

        // The program's rounds first, so the baseline's buffers do not count in its peak.
        const double startMiB = peakResidentMiB();
        std::vector<double> program{programRoundTrip(storage, source, download)};
        const double peakMiB = peakResidentMiB();
        QFile file(source);
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read the production");
        const QByteArray bytes = file.readAll();
        std::vector<double> baseline;
        for (int round = 0; round < 3; ++round) {
            baseline.push_back(baselineRoundTrip(storage, bytes));
            if (round > 0)
                program.push_back(programRoundTrip(storage, source, download));
        }
        std::printf(
            "round trip: program %.0f ms, baseline %.0f ms (medians); peak memory %.1f MiB above %.1f\n",
            bench::median(program), bench::median(baseline), peakMiB - startMiB, startMiB);
        targets.ratioAtMost("round trip / baseline", bench::median(program), bench::median(baseline), 3.0);
        targets.atMost("peak memory above start (MiB)", qMax(0.001, peakMiB - startMiB), 64.0, "MiB");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "cloud_backup: %s\n", error.what());
        return 1;
    }
    return targets.exitCode();
}
