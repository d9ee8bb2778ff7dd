#include "reports/ReportPhotos.h"

#include "Shared_Classes/Database_Classes/TakePhoto.h"

#include <QCache>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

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

// The pictures the open scopes hold, each costing its decoded bytes; past the budget the cache
// lets the longest unasked go.
struct Held {
    QMutex mutex;
    int scopes = 0;
    QCache<Key, QImage> pictures{qint64(256) * 1024 * 1024};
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
    if (--h.scopes == 0)
        h.pictures.clear();
}

ReportPhotos::Picture ReportPhotos::picture(const TakePhoto& photo)
{
    Held& h = held();
    const Key key{photo.production(), photo.takePhotoID()};
    {
        const QMutexLocker lock(&h.mutex);
        if (h.scopes == 0) {
            // No report holds pictures: decoded for this asking alone.
        } else if (const QImage* kept = h.pictures.object(key)) {
            return {*kept, false};
        }
    }
    // Decoded outside the lock; a picture two threads decode at once is kept once.
    QImage image = decode(photo);
    const QMutexLocker lock(&h.mutex);
    if (h.scopes > 0 && key.takePhotoID > 0 && !h.pictures.contains(key))
        h.pictures.insert(key, new QImage(image), image.sizeInBytes());
    return {std::move(image), true};
}

void ReportPhotos::setBudget(qint64 bytes)
{
    Held& h = held();
    const QMutexLocker lock(&h.mutex);
    h.pictures.setMaxCost(bytes);
}

qint64 ReportPhotos::heldBytes()
{
    Held& h = held();
    const QMutexLocker lock(&h.mutex);
    return h.pictures.totalCost();
}
