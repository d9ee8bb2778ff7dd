#include "reports/ReportPhotos.h"

#include "Shared_Classes/Database_Classes/TakePhoto.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <list>
#include <optional>
#include <utility>

namespace
{

struct Key {
    const void* production = nullptr;
    qint64 takePhotoID = 0;
    bool operator==(const Key& other) const = default;
};

size_t qHash(const Key& key, size_t seed = 0)
{
    return qHashMulti(seed, key.production, key.takePhotoID);
}

struct Entry {
    QImage image;
    std::list<Key>::iterator age; // the entry's place from longest unasked to latest
};

struct Held {
    QMutex mutex;
    int scopes = 0;
    qint64 budget = qint64(256) * 1024 * 1024;
    qint64 bytes = 0;
    QHash<Key, Entry> pictures;
    std::list<Key> ages;

    void drop(QHash<Key, Entry>::iterator it)
    {
        bytes -= it->image.sizeInBytes();
        ages.erase(it->age);
        pictures.erase(it);
    }

    void keepWithinBudget()
    {
        while (bytes > budget && !ages.empty())
            drop(pictures.find(ages.front()));
    }
};

Held& held()
{
    static Held instance;
    return instance;
}

QImage decode(const TakePhoto& photo)
{
    const std::optional<QByteArray> data = photo.getPhoto();
    return data && !data->isEmpty() ? QImage::fromData(*data) : QImage();
}

} // namespace

ReportPhotos::Scope::Scope()
{
    Held& h = held();
    const QMutexLocker lock(&h.mutex);
    ++h.scopes;
}

ReportPhotos::Scope::~Scope()
{
    Held& h = held();
    const QMutexLocker lock(&h.mutex);
    if (--h.scopes == 0) {
        h.pictures.clear();
        h.ages.clear();
        h.bytes = 0;
    }
}

ReportPhotos::Picture ReportPhotos::picture(const TakePhoto& photo)
{
    Held& h = held();
    const Key key{photo.production(), photo.takePhotoID()};
    {
        const QMutexLocker lock(&h.mutex);
        if (h.scopes == 0) {
            // No report holds pictures: decoded for this asking alone.
        } else if (auto it = h.pictures.find(key); it != h.pictures.end()) {
            h.ages.splice(h.ages.end(), h.ages, it->age);
            return {it->image, false};
        }
    }
    // Decoded outside the lock; a picture two threads decode at once is kept once.
    QImage image = decode(photo);
    const QMutexLocker lock(&h.mutex);
    if (h.scopes > 0 && key.takePhotoID > 0 && !h.pictures.contains(key)) {
        h.ages.push_back(key);
        h.pictures.insert(key, Entry{image, std::prev(h.ages.end())});
        h.bytes += image.sizeInBytes();
        h.keepWithinBudget();
    }
    return {std::move(image), true};
}

void ReportPhotos::setBudget(qint64 bytes)
{
    Held& h = held();
    const QMutexLocker lock(&h.mutex);
    h.budget = bytes;
    h.keepWithinBudget();
}

qint64 ReportPhotos::heldBytes()
{
    Held& h = held();
    const QMutexLocker lock(&h.mutex);
    return h.bytes;
}
