/*
 * Pins down the watch list record without a store: what counts as equal, what a map must hold to
 * be read, what is written back and what a copy keeps. The sample values come from list() and
 * quiz(). The longest path leads from a quiz result through fromQuizResult() and toMap() back to
 * fromMap(), and must end with an equal quiz result.
 */
#include "features/watch_list/data/model/watch_list.h"

#include "core/json/json_reader.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace tovra::watch_list {
namespace {

using Json = nlohmann::ordered_json;

WatchList list(QString id, QString name, QStringList stocks, QString icon = {})
{
    WatchList value;
    value.id = std::move(id);
    value.name = std::move(name);
    value.stocks = std::move(stocks);
    value.icon = std::move(icon);
    return value;
}

// VCB stands under both industries, so the tests can see what joining the recommendations does
// with a repeated symbol.
QuizResult quiz()
{
    return QuizResult{.riskAppetite = QStringLiteral("aggressive"),
                      .recommendations = {{QStringLiteral("Bank"), {}, {"VCB", "TCB"}},
                                          {QStringLiteral("Tech"), {}, {"FPT", "VCB"}}}};
}

TEST(WatchListRecord, EqualityIgnoresIconAndQuizButNotSymbolOrder)
{
    WatchList withQuiz = list("a", "Bank", {"VCB", "TCB"}, "😀");
    withQuiz.quizResult = quiz();
    // The two sides differ in their icon and in having a quiz result, and still compare equal.
    // Code that must notice such a change cannot rely on ==.
    EXPECT_EQ(list("a", "Bank", {"VCB", "TCB"}, "🚀"), withQuiz);
    EXPECT_NE(list("a", "Bank", {"VCB", "TCB"}), list("a", "Bank", {"TCB", "VCB"}));
    EXPECT_NE(list("a", "Bank", {}), list("b", "Bank", {}));
}

TEST(WatchListRecord, ReadsAbsentAndNullFieldsAsEmpty)
{
    const WatchList onlyName = WatchList::fromMap(Json{{"name", "Tech"}});
    EXPECT_EQ(onlyName.id, QString());
    EXPECT_EQ(onlyName.icon, QString());
    EXPECT_EQ(onlyName.description, QString());
    EXPECT_TRUE(onlyName.stocks.isEmpty());
    EXPECT_FALSE(onlyName.quizResult);

    // A null is accepted for the optional fields; the next test shows that a null name is refused.
    const WatchList nulls = WatchList::fromMap(
        Json{{"name", "Tech"}, {"stocks", nullptr}, {"quiz_result", nullptr}, {"id", nullptr}});
    EXPECT_TRUE(nulls.stocks.isEmpty());
    EXPECT_FALSE(nulls.quizResult);
}

TEST(WatchListRecord, RefusesMapsWithoutATextNameOrWithNonTextSymbols)
{
    // In turn: no name, a null name, a number as the name, a number among the symbols, and a quiz
    // result that is a text instead of a map.
    const std::vector<Json> bad{
        Json{{"stocks", {"FPT"}}},
        Json{{"name", nullptr}},
        Json{{"name", 12}},
        Json{{"name", "Tech"}, {"stocks", {"FPT", 3}}},
        Json{{"name", "Tech"}, {"quiz_result", "aggressive"}},
    };
    for (const Json &map : bad)
        EXPECT_THROW((void)WatchList::fromMap(map), json::JsonFormatError) << map.dump();
}

TEST(WatchListRecord, WritesQuizResultAsNullOrAsItsMapAndOnlyTheDocumentHasUpdatedAt)
{
    // toJson() keeps the quiz_result key and writes null for a missing quiz. The time of the
    // update appears only in the output of toMap(), the form used for the stored document.
    const Json plain = list("a", "Bank", {"VCB"}).toJson();
    ASSERT_TRUE(plain.contains("quiz_result"));
    EXPECT_TRUE(plain["quiz_result"].is_null());
    EXPECT_FALSE(plain.contains("updated_at"));

    const Json document = WatchList::fromQuizResult(quiz()).toMap();
    EXPECT_EQ(document["quiz_result"],
              Json::parse(R"({"risk_appetite":"aggressive","stock_recommendations":[
                  {"industry":"Bank","stock_symbols":["VCB","TCB"]},
                  {"industry":"Tech","stock_symbols":["FPT","VCB"]}]})"));
    EXPECT_TRUE(document["updated_at"].contains("$timestamp"));
    EXPECT_EQ(document["id"], "1-&-only-1-quiz-watch-list-id");
    // The recommendations are joined in order and repeats are kept: VCB and TCB from Bank, then
    // FPT and VCB from Tech.
    EXPECT_EQ(document["stocks"], Json::parse(R"(["VCB","TCB","FPT","VCB"])"));

    const WatchList back = WatchList::fromMap(document);
    ASSERT_TRUE(back.quizResult);
    EXPECT_EQ(*back.quizResult, quiz());
}

TEST(WatchListRecord, CopyKeepsDescriptionAndQuizAndOwnsItsSymbols)
{
    const WatchList suggested = WatchList::fromQuizResult(quiz());
    QStringList symbols{"HPG"};
    const WatchList copy = suggested.copyWith({.name = QStringLiteral("Mine"), .symbols = symbols});
    // QStringList shares its data until one side is changed, so this append detaches symbols and
    // must not reach the copy.
    symbols.append("SSI");
    EXPECT_EQ(copy.stocks, QStringList{"HPG"});
    EXPECT_EQ(copy.description, suggested.description);
    EXPECT_EQ(copy.quizResult, suggested.quizResult);
    EXPECT_EQ(copy.name, "Mine");
    EXPECT_EQ(copy.id, suggested.id);
}

TEST(WatchListRecord, PseudoListsAreToldApartByTheirIds)
{
    EXPECT_TRUE(WatchList::fromPorfolio({}).isFromPorfolio());
    EXPECT_TRUE(WatchList::fromSearch({}).isFromSearch());
    EXPECT_TRUE(WatchList::fromVN30({}).isFromVN30());
    // The id alone decides; a name does not turn an ordinary list into a pseudo list.
    EXPECT_FALSE(list("x", "Danh mục của tôi", {}).isFromPorfolio());
    // An unknown risk appetite is not refused but read as "moderate".
    EXPECT_EQ(QuizResult::fromMap(Json{{"risk_appetite", "bold"}}).riskAppetite, "moderate");
}

} // namespace
} // namespace tovra::watch_list
