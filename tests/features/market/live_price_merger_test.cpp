/*
 * Checks the merging of snapshots and partial changes into price maps, and the folding of several
 * changes into one. A snapshot sets the symbols and their order; a change then updates fields of
 * known symbols and gives a new map, leaving earlier maps as they were. Failures come at two
 * levels: a malformed document throws and changes nothing, while a single unreadable quote is
 * reported through the callback and the other symbols move on. Folding has to give the same quotes
 * as merging the changes one by one.
 */
#include "core/json/json_reader.h"
#include "features/market/data/folded_change.h"
#include "features/market/data/live_price_merger.h"

#include <gtest/gtest.h>

namespace tovra::market {
namespace {

using Json = nlohmann::ordered_json;

const Json kSnapshot = Json::parse(R"({
    "FPT": {"symbol":"FPT","matchedPrice":100000,"priceChange":500,"session":"LO"},
    "VNM": {"symbol":"VNM","matchedPrice":70000,"priceChange":-200},
    "HPG": {"symbol":"HPG","matchedPrice":27000}})");

// The callback captures this object's address, so it has to stay where it was built. The list
// comes before the merger, so it exists before the callback can run and outlasts it.
struct Recorded
{
    QStringList symbols;
    LivePriceMerger merger{
        [this](const QString &symbol, std::exception_ptr) { symbols.append(symbol); }};
};

TEST(LivePriceMerger, ChangesBeforeTheFirstSnapshotAreDropped)
{
    Recorded r;
    // There is a map to look at even before the first snapshot; it is empty, not null.
    EXPECT_TRUE(r.merger.current()->isEmpty());
    EXPECT_FALSE(r.merger.applyChange(Json::parse(R"({"FPT":{"matchedPrice":1}})")));
    r.merger.applySnapshot(kSnapshot);
    EXPECT_EQ(r.merger.current()->find(QStringLiteral("FPT"))->matchedPrice, 100000);
}

TEST(LivePriceMerger, AChangeUpdatesOnlyItsFieldsAndSharesTheRest)
{
    Recorded r;
    const LivePrices first = r.merger.applySnapshot(kSnapshot);
    const auto next = r.merger.applyChange(Json::parse(R"({"FPT":{"matchedPrice":101000}})"));
    ASSERT_TRUE(next);
    const LivePrices second = *next;
    EXPECT_NE(first, second);
    const Stock *fpt = second->find(QStringLiteral("FPT"));
    EXPECT_EQ(fpt->matchedPrice, 101000);
    EXPECT_EQ(fpt->priceChange, 500);
    EXPECT_EQ(fpt->session, QStringLiteral("LO"));
    EXPECT_EQ(first->find(QStringLiteral("FPT"))->matchedPrice, 100000); // the old map is intact
    // VNM was not in the change, so its quote is carried over from the old map.
    EXPECT_EQ(first->quote(QStringLiteral("VNM")), second->quote(QStringLiteral("VNM")));
    QStringList order;
    second->forEach([&](const QString &symbol, const Stock &) { order.append(symbol); });
    EXPECT_EQ(order, (QStringList{"FPT", "VNM", "HPG"}));
}

TEST(LivePriceMerger, UnknownSymbolsAreDroppedButTheMapIsEmittedAgain)
{
    Recorded r;
    const LivePrices first = r.merger.applySnapshot(kSnapshot);
    const auto next = r.merger.applyChange(Json::parse(R"({"ZZZ":{"matchedPrice":1}})"));
    ASSERT_TRUE(next);
    // Maps compare by identity here: this one differs from the first although sameQuotes() finds
    // the same prices in both.
    EXPECT_NE(*next, first);
    EXPECT_FALSE((*next)->contains(QStringLiteral("ZZZ")));
    EXPECT_TRUE((*next)->sameQuotes(*first));
}

TEST(LivePriceMerger, AnEmptyChangeEmitsNothing)
{
    Recorded r;
    r.merger.applySnapshot(kSnapshot);
    EXPECT_FALSE(r.merger.applyChange(Json::object()));
}

// Null and absent differ: a field that is absent keeps its value, while null sets it back to 0 or
// to empty text.
TEST(LivePriceMerger, ANullFieldResetsToItsDefault)
{
    Recorded r;
    r.merger.applySnapshot(kSnapshot);
    const auto next =
        r.merger.applyChange(Json::parse(R"({"FPT":{"priceChange":null,"session":null}})"));
    ASSERT_TRUE(next);
    EXPECT_EQ((*next)->find(QStringLiteral("FPT"))->priceChange, 0);
    EXPECT_TRUE((*next)->find(QStringLiteral("FPT"))->session.isEmpty());
}

TEST(LivePriceMerger, ANewSnapshotReplacesTheMapKeepingEqualQuotes)
{
    Recorded r;
    const LivePrices first = r.merger.applySnapshot(kSnapshot);
    Json without = kSnapshot;
    without.erase("HPG");
    const LivePrices second = r.merger.applySnapshot(without);
    EXPECT_FALSE(second->contains(QStringLiteral("HPG")));
    EXPECT_EQ(second->size(), 2);
    EXPECT_EQ(second->quote(QStringLiteral("FPT")), first->quote(QStringLiteral("FPT")));
    // HPG left with the new snapshot, so it now counts as an unknown symbol: the change still
    // gives a map, but doesn't bring it back.
    EXPECT_FALSE(r.merger.applyChange(Json::parse(R"({"HPG":{"matchedPrice":1}})"))
                     .value()
                     ->contains(QStringLiteral("HPG")));
}

TEST(LivePriceMerger, ABadQuoteKeepsItsLastGoodValueAndTheOthersMove)
{
    Recorded r;
    r.merger.applySnapshot(kSnapshot);
    // 101000.5 can't be read as a whole-number price, so FPT stays at 100000 and is reported,
    // while VNM in the same change moves.
    const auto bad = r.merger.applyChange(
        Json::parse(R"({"FPT":{"matchedPrice":101000.5},"VNM":{"matchedPrice":71000}})"));
    ASSERT_TRUE(bad);
    EXPECT_EQ((*bad)->find(QStringLiteral("FPT"))->matchedPrice, 100000);
    EXPECT_EQ((*bad)->find(QStringLiteral("VNM"))->matchedPrice, 71000);
    EXPECT_EQ(r.symbols, QStringList{QStringLiteral("FPT")});

    // Later emissions go on; the symbol moves again once its bad value is replaced, and not
    // while its record still holds it.
    const auto later = r.merger.applyChange(
        Json::parse(R"({"HPG":{"matchedPrice":27100},"FPT":{"matchedVolume":12}})"));
    EXPECT_EQ((*later)->find(QStringLiteral("HPG"))->matchedPrice, 27100);
    EXPECT_EQ((*later)->find(QStringLiteral("FPT"))->matchedVolume, 0);
    EXPECT_EQ(r.symbols, (QStringList{QStringLiteral("FPT"), QStringLiteral("FPT")}));
    const auto mended = r.merger.applyChange(Json::parse(R"({"FPT":{"matchedPrice":102000}})"));
    EXPECT_EQ((*mended)->find(QStringLiteral("FPT"))->matchedPrice, 102000);
    // The volume of 12 was kept in the record all along and appears as soon as the price is
    // readable.
    EXPECT_EQ((*mended)->find(QStringLiteral("FPT"))->matchedVolume, 12);

    // In a snapshot, a symbol never read well stays out until it is.
    const LivePrices snapshot =
        r.merger.applySnapshot(Json::parse(R"({"NEW":{"matchedPrice":"1"},"FPT":{}})"));
    EXPECT_FALSE(snapshot->contains(QStringLiteral("NEW")));
    EXPECT_EQ(snapshot->size(), 1);
}

TEST(LivePriceMerger, AMalformedDocumentChangesNothing)
{
    Recorded r;
    EXPECT_THROW(r.merger.applySnapshot(Json::parse(R"({"FPT":1})")), json::JsonFormatError);
    EXPECT_FALSE(r.merger.hasFullSnapshot());
    const LivePrices first = r.merger.applySnapshot(kSnapshot);
    // FPT is valid and comes before the bad VNM, so this would leave a price of 1 behind if fields
    // were written before the whole document was checked.
    EXPECT_THROW((void)r.merger.applyChange(Json::parse(R"({"FPT":{"matchedPrice":1},"VNM":2})")),
                 json::JsonFormatError);
    EXPECT_EQ(r.merger.current(), first);
    EXPECT_EQ(r.merger.applyChange(Json::parse(R"({"VNM":{"matchedVolume":1}})"))
                  .value()
                  ->find(QStringLiteral("FPT"))
                  ->matchedPrice,
              100000);
}

TEST(FoldedChange, MergedOnceItGivesTheMapOfMergingEachChangeInTurn)
{
    const Json changes[] = {
        Json::parse(R"({"FPT":{"matchedPrice":101000}})"),
        Json::parse(R"({"VNM":{"matchedPrice":71000},"FPT":{"priceChange":900}})"),
        // Its fields in another order than they were first written.
        Json::parse(
            R"({"FPT":{"priceChange":950,"matchedPrice":102000},"XYZ":{"matchedPrice":1}})")};
    Recorded inTurn;
    inTurn.merger.applySnapshot(kSnapshot);
    FoldedChange folded;
    EXPECT_TRUE(folded.isEmpty());
    for (const Json &change : changes) {
        inTurn.merger.applyChange(change);
        folded.add(change);
    }
    // HPG is well formed and comes first, yet must not appear in the folded change below.
    EXPECT_THROW(folded.add(Json::parse(R"({"HPG":{"matchedPrice":1},"VNM":5})")),
                 json::JsonFormatError);
    const Json data = folded.take();
    // Comparing ordered JSON objects takes key order into account, so FPT's price has to stay
    // ahead of its change, as first written. XYZ is kept, since folding doesn't know the snapshot;
    // the merger drops it later.
    EXPECT_EQ(data, Json::parse(R"({"FPT":{"matchedPrice":102000,"priceChange":950},
                                    "VNM":{"matchedPrice":71000},"XYZ":{"matchedPrice":1}})"))
        << "a refused change writes nothing";
    EXPECT_TRUE(folded.isEmpty());

    Recorded once;
    once.merger.applySnapshot(kSnapshot);
    once.merger.applyChange(data);
    // HPG is in none of the changes and checks that both ways leave an untouched quote alone.
    for (const char *symbol : {"FPT", "VNM", "HPG"}) {
        const QString name = QString::fromLatin1(symbol);
        EXPECT_EQ(*once.merger.current()->find(name), *inTurn.merger.current()->find(name))
            << symbol;
    }

    folded.add(Json::parse(R"({"HPG":{"matchedPrice":28000}})"));
    EXPECT_EQ(folded.take(), Json::parse(R"({"HPG":{"matchedPrice":28000}})"))
        << "a taken change starts again from nothing";
}

} // namespace
} // namespace tovra::market
