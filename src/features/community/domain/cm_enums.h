/*
 * Defines the community's enumerations and, for five of them, the texts that stand for their
 * values. The enumerations live in tovra::community, while the tables specialise EnumNames from
 * the enclosing tovra namespace. Each table is written by hand apart from its enumeration, so a
 * new value needs an entry there as well. Reactions also have a list without `none`, which turns
 * stripe positions into values.
 */
#pragma once

#include "core/enum_from_string.h"

#include <QtGlobal>

#include <array>
#include <string_view>
#include <utility>

namespace tovra::community {

/// A reader's reaction to a post; `none` is no reaction. The six reactions keep this order
/// everywhere (stripe index 0 to 5).
enum class CmReactionType : quint8 { none, bull, pig, fox, rabbit, chick, bear };
/// The six reactions in stripe order.
inline constexpr std::array<CmReactionType, 6> kCmReactions{
    CmReactionType::bull,   CmReactionType::pig,   CmReactionType::fox,
    CmReactionType::rabbit, CmReactionType::chick, CmReactionType::bear};
/// The reaction of a stripe index; any index outside 0..5 is `none`.
[[nodiscard]] constexpr CmReactionType reactionAt(int index)
{
    // Index 0 is bull, whose enumerator value is 1, so an index must not be cast straight to the
    // enumeration. The sign is checked first because -1 converted to std::size_t would be a huge
    // index; -1 and 6 both give `none`.
    return index >= 0 && index < int(kCmReactions.size()) ? kCmReactions[std::size_t(index)]
                                                          : CmReactionType::none;
}

enum class CmRole : quint8 { admin, kol, user };
// The enumerators are spelled exactly like their texts in the EnumNames table, including
// `watch_list` and `AMA`.
enum class CmPostDataType : quint8 { order, image, link, watch_list, AMA, alert, room, gif };
enum class CmReportType : quint8 { user, post, comment, reply };
// Has no EnumNames table in this header. `none` is value 0, so it is what value-initialisation
// gives.
enum class ReportReason : quint8 {
    none,
    reportReasonSexualActivityOrViolence,
    reportReasonSpam,
    reportReasonHateSpeech,
    reportReasonDeception,
    reportReasonOthers,
};
enum class AmaPeriodType : quint8 { future, ongoing, past };
/// Where a post card stands.
/// The contest package of a post's author, from "subscription_code".
enum class MoxPackageType : quint8 { personal, buffet };
enum class CmPostCardParent : quint8 { globalFeed, postDetail, profileTab, roomFeed, search };
// Can tell a load under way from a failed one, which LoadStatus below cannot.
enum class DataLoadStatus : quint8 { initial, loading, success, failure };
/// The feed lists' status: `initial` until a list arrived.
enum class LoadStatus : quint8 { initial, success };
enum class GestureType : quint8 { none, press, drag };
enum class OrderBuySell : quint8 { Buy, Sell };

} // namespace tovra::community

namespace tovra {

template<> struct EnumNames<community::CmReactionType>
{
    // Seven entries, since `none` has a text too, against six in kCmReactions. The array's length
    // is deduced, so leaving an entry out still compiles.
    static constexpr std::array kNames{
        std::pair{community::CmReactionType::none, std::string_view("none")},
        std::pair{community::CmReactionType::bull, std::string_view("bull")},
        std::pair{community::CmReactionType::pig, std::string_view("pig")},
        std::pair{community::CmReactionType::fox, std::string_view("fox")},
        std::pair{community::CmReactionType::rabbit, std::string_view("rabbit")},
        std::pair{community::CmReactionType::chick, std::string_view("chick")},
        std::pair{community::CmReactionType::bear, std::string_view("bear")},
    };
};

template<> struct EnumNames<community::CmRole>
{
    static constexpr std::array kNames{
        std::pair{community::CmRole::admin, std::string_view("admin")},
        std::pair{community::CmRole::kol, std::string_view("kol")},
        std::pair{community::CmRole::user, std::string_view("user")},
    };
};

template<> struct EnumNames<community::CmPostDataType>
{
    static constexpr std::array kNames{
        std::pair{community::CmPostDataType::order, std::string_view("order")},
        std::pair{community::CmPostDataType::image, std::string_view("image")},
        std::pair{community::CmPostDataType::link, std::string_view("link")},
        std::pair{community::CmPostDataType::watch_list, std::string_view("watch_list")},
        std::pair{community::CmPostDataType::AMA, std::string_view("AMA")},
        std::pair{community::CmPostDataType::alert, std::string_view("alert")},
        std::pair{community::CmPostDataType::room, std::string_view("room")},
        std::pair{community::CmPostDataType::gif, std::string_view("gif")},
    };
};

template<> struct EnumNames<community::CmReportType>
{
    static constexpr std::array kNames{
        std::pair{community::CmReportType::user, std::string_view("user")},
        std::pair{community::CmReportType::post, std::string_view("post")},
        std::pair{community::CmReportType::comment, std::string_view("comment")},
        std::pair{community::CmReportType::reply, std::string_view("reply")},
    };
};

template<> struct EnumNames<community::OrderBuySell>
{
    // These texts are capitalised, unlike those of the other tables, which are lower case except
    // for "AMA".
    static constexpr std::array kNames{
        std::pair{community::OrderBuySell::Buy, std::string_view("Buy")},
        std::pair{community::OrderBuySell::Sell, std::string_view("Sell")},
    };
};

} // namespace tovra
