#pragma once

#include <QByteArray>
#include <QString>

#include <mutex>
#include <optional>

struct sqlite3;

namespace tovra {

/// Downloaded image files on disk with an SQLite index (URL, key, size, last use) and a size
/// limit: storing past the limit evicts the least recently used files. Safe to call from any
/// thread; calls are meant for worker threads since they touch the disk. A corrupt or
/// unreadable index is thrown away with the files it described and started afresh.
class ImageDiskCache
{
public:
    ImageDiskCache(QString directory, qint64 maxBytes);
    ~ImageDiskCache();
    ImageDiskCache(const ImageDiskCache &) = delete;
    ImageDiskCache &operator=(const ImageDiskCache &) = delete;

    /// The file's bytes, marking the entry as just used; none when absent or unreadable.
    [[nodiscard]] std::optional<QByteArray> read(const QString &url);
    void store(const QString &url, const QByteArray &bytes);
    void remove(const QString &url);
    void clear();

    [[nodiscard]] bool contains(const QString &url) const;
    [[nodiscard]] qint64 totalBytes() const;
    [[nodiscard]] int entryCount() const;
    [[nodiscard]] qint64 maxBytes() const { return m_maxBytes; }
    /// The index had to be rebuilt when it was opened.
    [[nodiscard]] bool wasRebuilt() const { return m_rebuilt; }
    [[nodiscard]] QString directory() const { return m_directory; }

    /// The file key of a URL: a hash, so no part of the URL reaches a path.
    [[nodiscard]] static QString keyFor(const QString &url);

private:
    bool open();
    void rebuild();
    void evictLocked();
    [[nodiscard]] qint64 nextUse();
    [[nodiscard]] QString filePath(const QString &key) const;
    [[nodiscard]] bool exec(const char *sql);

    QString m_directory;
    qint64 m_maxBytes;
    sqlite3 *m_db = nullptr;
    qint64 m_lastUse = 0;
    bool m_rebuilt = false;
    mutable std::recursive_mutex m_mutex;
};

} // namespace tovra
