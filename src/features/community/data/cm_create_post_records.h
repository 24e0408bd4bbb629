#pragma once

#include "features/buysell/data/model/order_record.h"
#include "features/community/data/cm_room_basics.h"
#include "features/watch_list/data/model/watch_list.h"
#include "platform/device/media_picker.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>
#include <variant>

namespace tovra::community {

/// Where a new post goes: the community feed, the room the user owns, or both.
enum class CmNewsfeedTarget : quint8 { global, room, all };

enum class CmRichTextOption : quint8 {
    bold,
    italic,
    underlined,
    listUnordered,
    listOrdered,
    hashtag
};

enum class CmUiPostDataType : quint8 {
    camera,
    gallery,
    gif,
    transaction,
    watchlist,
    alert,
    ama,
    room,
    link
};

/// A GIF of the GIF search: its full-size rendition.
struct GifMedia
{
    QString imageUrl;
    double width = 0;
    double height = 0;

    bool operator==(const GifMedia &) const = default;
};

struct CmUiImageCameraData
{
    MediaFile file;
    bool operator==(const CmUiImageCameraData &) const = default;
};

struct CmUiImageGalleryData
{
    MediaFile file;
    bool operator==(const CmUiImageGalleryData &) const = default;
};

struct CmUiGifData
{
    GifMedia gif;
    bool operator==(const CmUiGifData &) const = default;
};

struct CmUiTransactionData
{
    buysell::Order order;
    /// Picked inside the editor; an order the editor was opened for stays.
    bool removable = true;
    bool operator==(const CmUiTransactionData &) const = default;
};

struct CmUiWatchListData
{
    watch_list::WatchList watchList;
    [[nodiscard]] bool operator==(const CmUiWatchListData &other) const
    {
        return watchList.id == other.watchList.id && watchList.name == other.watchList.name;
    }
};

/// A price recommendation on one stock, valid once both prices are above 0.
struct CmUiAlertData
{
    QString stockSymbol;
    std::optional<qint64> targetPrice;
    std::optional<qint64> cutLossPrice;
    bool operator==(const CmUiAlertData &) const = default;
};

struct CmUiAmaData
{
    std::optional<QString> topic;
    std::optional<QDate> date;
    std::optional<QDateTime> startTime;
    std::optional<QDateTime> endTime;
    bool operator==(const CmUiAmaData &) const = default;
};

struct CmUiRoomData
{
    CmRoomBasics room;
    [[nodiscard]] bool operator==(const CmUiRoomData &other) const
    {
        return room.id == other.room.id;
    }
};

/// The post editor's one attachment.
using CmUiPostData =
    std::variant<CmUiImageCameraData, CmUiImageGalleryData, CmUiGifData, CmUiTransactionData,
                 CmUiWatchListData, CmUiAlertData, CmUiAmaData, CmUiRoomData>;

[[nodiscard]] CmUiPostDataType cmUiPostDataType(const CmUiPostData &data);
/// An alert needs both prices above 0, an AMA its topic, day and times.
[[nodiscard]] bool cmUiPostDataIsValid(const CmUiPostData &data);
/// The picked file of a camera or gallery attachment.
[[nodiscard]] const MediaFile *cmUiPostImageFile(const CmUiPostData &data);

} // namespace tovra::community
