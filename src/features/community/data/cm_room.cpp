/*
 * Reads a room's detail with its host from JSON, compares and copies both, and turns the host's
 * trading figures into display text. `CmRoom::fromMap` lets the summary parser read the common
 * fields first, then adds the detail fields and the host. Missing optional values become empty
 * texts or zeros, so the text methods need no checks for absence, only for zero counts. Copies and
 * parsed details drop the row id.
 */
#include "features/community/data/cm_room.h"

#include "core/json/json_reader.h"
#include "shared/text/text_helper.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace tovra::community {

using Json = nlohmann::ordered_json;

namespace {

// An absent field and an empty one both read as an empty text, so they cannot be told apart later.
QString roomField(const Json &map, const char *key)
{
    return json::optionalString(map, key).value_or(QString());
}

// Accepts a null `map`, so a host without an "analysis" object reads as zero in all its figures.
double roomFigure(const Json *map, const char *key)
{
    return map ? json::optionalNum(*map, key).value_or(0) : 0;
}

// Whole values go through an integer: 12.0 gives "12" and 1234567 stays "1234567", where
// `QString::number(double)` with its six digits would give "1.23457e+06". 12.5 stays "12.5". A
// whole value must fit in `qint64`.
QString roomNumberText(double value)
{
    return value == std::floor(value) ? QString::number(qint64(value)) : QString::number(value);
}

} // namespace

// None of the four texts that `copyWith` replaces is compared, so a host with an edited job or
// degree still equals the original. Do not use this to detect such edits.
bool CmRoomOwner::operator==(const CmRoomOwner &other) const
{
    return userId == other.userId && nickname == other.nickname && avatarUrl == other.avatarUrl &&
           totalTransaction == other.totalTransaction &&
           totalGainPercentage == other.totalGainPercentage &&
           totalGainTransaction == other.totalGainTransaction &&
           totalLossPercentage == other.totalLossPercentage &&
           totalLossTransaction == other.totalLossTransaction;
}

// Replaces all four texts at once. An empty argument clears its field instead of keeping the old
// text, so pass the current value for anything that should stay.
CmRoomOwner CmRoomOwner::copyWith(QString academicDegree, QString experience, QString job,
                                  QString workPlace) const
{
    CmRoomOwner copy = *this;
    copy.academicDegree = std::move(academicDegree);
    copy.investmentExperienceYear = std::move(experience);
    copy.job = std::move(job);
    copy.workPlace = std::move(workPlace);
    return copy;
}

// An empty text gives an empty result, as does one that starts with a space.
QString CmRoomOwner::expYearCount() const
{
    return investmentExperienceYear.split(QLatin1Char(' ')).value(0);
}

QString CmRoomOwner::tradePerWeekStr(const QDateTime &now) const
{
    const double weeks = double(joinedAt.daysTo(now)) / 7.0;
    // Keeps the divisor at 1 or more, which covers a host who joined today or whose date lies in
    // the future. With 31 trades, joining 21 days ago gives 31 / 3, shown as "10", while joining 4
    // days ago gives "31".
    const double divisor = weeks > 1 ? weeks : 1;
    return QString::number(qint64(std::floor(totalTransaction / divisor)));
}

QString CmRoomOwner::gainLossTransactionRatioStr() const
{
    return roomNumberText(totalGainTransaction) + QLatin1Char(':') +
           roomNumberText(totalLossTransaction);
}

QString CmRoomOwner::gainTransactionAvgStr() const
{
    // Guards the division when there are no gains. The total is a sum of fractions: 0.5 over 4
    // gains is 0.125, or 12.5 percent after the multiplication.
    if (totalGainTransaction <= 0)
        return QStringLiteral("0,0%");
    return QLatin1Char('+') +
           text_helper::compatDoubleText(totalGainPercentage / totalGainTransaction * 100, 1) +
           QLatin1Char('%');
}

QString CmRoomOwner::lossTransactionAvgStr() const
{
    if (totalLossTransaction <= 0)
        return QStringLiteral("0,0%");
    // The sign is flipped, so a positive loss total is shown as negative: 0.25 over 5 losses gives
    // -5 percent.
    return text_helper::compatDoubleText(-(totalLossPercentage / totalLossTransaction) * 100, 1) +
           QLatin1Char('%');
}

// Only "user_id" is required. `now` is passed in, so the fallback for the joining date is the
// caller's choice.
CmRoomOwner CmRoomOwner::fromMap(const Json &map, const QDateTime &now)
{
    if (!map.is_object())
        throw json::JsonFormatError("room host: expected a map");
    CmRoomOwner owner;
    owner.userId = json::requireString(map, "user_id");
    owner.fullName = roomField(map, "full_name");
    owner.nickname = roomField(map, "nickname");
    owner.avatarUrl = roomField(map, "avatar_url");
    if (const Json *social = json::optionalObject(map, "social")) {
        owner.linkedInUrl = roomField(*social, "linked_in_url");
        owner.tiktokUrl = roomField(*social, "tiktok_url");
        owner.youtubeUrl = roomField(*social, "youtube_url");
    }
    owner.academicDegree = roomField(map, "academic_degree");
    owner.job = roomField(map, "job");
    owner.workPlace = roomField(map, "work_place");
    owner.investmentExperienceYear = roomField(map, "investment_experience_year");
    const QDateTime joined = QDateTime::fromString(roomField(map, "joined_at"), Qt::ISODateWithMs);
    // Falling back to `now` makes `tradePerWeekStr` treat the host as newly joined and show the
    // full trade count.
    owner.joinedAt = joined.isValid() ? joined.toLocalTime() : now;
    const Json *analysis = json::optionalObject(map, "analysis");
    owner.totalTransaction = roomFigure(analysis, "total_transaction");
    owner.totalGainPercentage = roomFigure(analysis, "total_gain_percentage");
    owner.totalGainTransaction = roomFigure(analysis, "total_gain_transaction");
    owner.totalLossPercentage = roomFigure(analysis, "total_loss_percentage");
    owner.totalLossTransaction = roomFigure(analysis, "total_loss_transaction");
    return owner;
}

// Leaves out the row id. The hosts are compared with their own operator, so edits to a host's
// background texts do not make two rooms differ.
bool CmRoom::operator==(const CmRoom &other) const
{
    return id == other.id && name == other.name && memberCount == other.memberCount &&
           maximumTotalMember == other.maximumTotalMember && avatarUrl == other.avatarUrl &&
           bannerUrl == other.bannerUrl && userType == other.userType && owner == other.owner &&
           aboutOwner == other.aboutOwner && aboutRoom == other.aboutRoom &&
           categories == other.categories;
}

// An unset change keeps the current value, and a set but empty text clears it. The host can be
// replaced but not removed this way. The row id goes even when nothing is changed.
CmRoom CmRoom::copyWith(Changes changes) const
{
    CmRoom copy = *this;
    copy.rowId.reset();
    if (changes.aboutOwner)
        copy.aboutOwner = *changes.aboutOwner;
    if (changes.aboutRoom)
        copy.aboutRoom = *changes.aboutRoom;
    if (changes.avatarUrl)
        copy.avatarUrl = *changes.avatarUrl;
    if (changes.bannerUrl)
        copy.bannerUrl = *changes.bannerUrl;
    if (changes.memberCount)
        copy.memberCount = *changes.memberCount;
    if (changes.owner)
        copy.owner = *changes.owner;
    if (changes.userType)
        copy.userType = *changes.userType;
    return copy;
}

CmRoom CmRoom::fromMap(const Json &map)
{
    CmRoom room;
    // Assigns only the base part. It has to come first, because the summary parser also rejects a
    // `map` that is not an object before the detail fields are read.
    static_cast<CmRoomBasics &>(room) = CmRoomBasics::fromMap(map);
    // The summary parser fills this in from "row_id", but a detail must not carry one.
    room.rowId.reset();
    room.maximumTotalMember = json::optionalNum(map, "maximum_total_member").value_or(500);
    // A room without a host keeps `owner` empty, whereas a host that cannot be read fails the
    // whole room.
    if (const Json *host = json::optionalObject(map, "host"))
        room.owner = CmRoomOwner::fromMap(*host, QDateTime::currentDateTime());
    room.aboutOwner = roomField(map, "about_host");
    room.aboutRoom = roomField(map, "introduction");
    return room;
}

// Sets the joined type whatever it was before, even for an owner. The argument itself stays
// unchanged.
CmRoomBasics cmRoomCopyWithBasics(const CmRoomBasics &room)
{
    CmRoomBasics copy = room;
    copy.userType = CmRoomUserType::nonOwnerJoined;
    copy.rowId.reset();
    return copy;
}

} // namespace tovra::community
