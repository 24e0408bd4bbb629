/*
 * Checks the picker for provinces, districts and wards. On construction it loads one list from a
 * repository, chosen by the parent ids it is given, and it then filters that list by search text
 * after a pause in typing. ScriptedPlaces answers in place of the service and logs what was asked,
 * and a fake clock drives the pause so that its length can be checked to the millisecond. Loading
 * is asynchronous, so each test waits for isLoading() to end before it reads the items.
 */
#include "features/ekyc/data/province_api_service.h"
#include "features/ekyc/document_capture/ui/ekyc_choose_location_change_notifier.h"
#include "support/fake_clock.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <QTest>

#include <stdexcept>

namespace tovra::test {
namespace {

using account::Location;
using ekyc::EkycChooseLocationChangeNotifier;

Location locationPlace(qint64 id, const char *name)
{
    return Location::fromMap(nlohmann::ordered_json{{"id", id}, {"name", name}});
}

// Only provinces have content; the lower levels answer with empty lists, because the tests need to
// know just which list was asked for and with which id.
class ScriptedPlaces final : public ekyc::EkycLocationRepository
{
public:
    QCoro::Task<QList<Location>> getProvinces() override
    {
        // Logged before the failure, so a refused request shows up as well.
        asked.append(QStringLiteral("provinces"));
        if (fail)
            throw std::runtime_error("down");
        // The order matters: an empty search must give the places back in this order.
        co_return QList<Location>{locationPlace(1, "Hà Nội"), locationPlace(79, "Hồ Chí Minh"),
                                  locationPlace(48, "Đà Nẵng")};
    }
    QCoro::Task<QList<Location>> getDistricts(qint64 id) override
    {
        asked.append(QStringLiteral("districts ") + QString::number(id));
        co_return QList<Location>{};
    }
    QCoro::Task<QList<Location>> getWards(qint64 id) override
    {
        asked.append(QStringLiteral("wards ") + QString::number(id));
        co_return QList<Location>{};
    }
    QStringList asked;
    bool fail = false;
};

TEST(EkycChooseLocationChangeNotifier, ListsByTheMostPreciseParent)
{
    ScriptedPlaces places;
    // The second argument holds the selected place, the province id and the district id. With both
    // ids the district decides and wards are loaded; with the province id alone it is districts,
    // and with neither it is provinces.
    EkycChooseLocationChangeNotifier wards(places, {std::nullopt, 1, 2}, {});
    EkycChooseLocationChangeNotifier districts(places, {std::nullopt, 1, std::nullopt}, {});
    EkycChooseLocationChangeNotifier provinces(places, {}, {});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !wards.isLoading() && !districts.isLoading() && !provinces.isLoading(); }));
    // The requests come in the order in which the pickers were built.
    EXPECT_EQ(places.asked, (QStringList{QStringLiteral("wards 2"), QStringLiteral("districts 1"),
                                         QStringLiteral("provinces")}));
    EXPECT_FALSE(provinces.isLoading());
    EXPECT_EQ(provinces.items().size(), 3);
}

TEST(EkycChooseLocationChangeNotifier, SearchFoldsAccentsAndCaseOnce200MsAfterTheLastKey)
{
    // Set up before the picker, whose search delay it drives.
    FakeClock fakeClock;
    ScriptedPlaces places;
    EkycChooseLocationChangeNotifier picker(places, {}, {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !picker.isLoading(); }));
    int redraws = 0;
    // Connected after loading has ended, so the change that loading itself reports is not counted.
    QObject::connect(&picker, &CoreChangeNotifier::changed, &picker, [&redraws] { ++redraws; });
    struct Case
    {
        const char *query;
        QStringList names;
    };
    // Query and names are both folded: "ha noi" and the accented "HÀ" find the same place. "da"
    // finds "Đà Nẵng" although Đ has no Unicode decomposition into D and a mark, so removing
    // accents alone would miss it. An empty query brings the whole list back.
    for (const Case &c :
         {Case{"ha noi", {QStringLiteral("Hà Nội")}}, Case{"HÀ", {QStringLiteral("Hà Nội")}},
          Case{"da", {QStringLiteral("Đà Nẵng")}},
          Case{"",
               {QStringLiteral("Hà Nội"), QStringLiteral("Hồ Chí Minh"),
                QStringLiteral("Đà Nẵng")}}}) {
        // The first key starts a pause that the second must restart. Counted from the first, the
        // second comes at 150 ms, nothing is due at 349 ms, and the list is filtered at 350 ms.
        picker.onSearchText(QStringLiteral("x"));
        fakeClock.advance(std::chrono::milliseconds(150));
        picker.onSearchText(QString::fromUtf8(c.query));
        fakeClock.advance(std::chrono::milliseconds(199));
        // Read one millisecond before the pause ends. A filtering for "x" at 200 ms would already
        // be included here, so the total after the loop is what rules it out.
        const int before = redraws;
        fakeClock.advance(std::chrono::milliseconds(1));
        EXPECT_EQ(redraws, before + 1) << c.query;
        QStringList shown;
        for (const Location &place : picker.items())
            shown.append(place.name);
        EXPECT_EQ(shown, c.names) << c.query;
    }
    EXPECT_EQ(redraws, 4) << "one filtering per pause";
}

TEST(EkycChooseLocationChangeNotifier, SelectionNeedsIdAndNameAndAFailedLoadStopsLoading)
{
    ScriptedPlaces places;
    EkycChooseLocationChangeNotifier picker(places, {locationPlace(1, "Hà Nội"), {}, {}}, {});
    EXPECT_TRUE(picker.isSelectLocation(locationPlace(1, "Hà Nội")));
    // The same id under another name does not count as the selected place.
    EXPECT_FALSE(picker.isSelectLocation(locationPlace(1, "Hà Tây")));

    // Switched on before the next picker is built, since its load begins with construction.
    places.fail = true;
    int errors = 0;
    EkycChooseLocationChangeNotifier failed(places, {},
                                            [&errors](std::exception_ptr) { ++errors; });
    // A load that fails must still end the loading state, otherwise this wait would run out.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !failed.isLoading(); }));
    EXPECT_FALSE(failed.isLoading());
    EXPECT_TRUE(failed.items().isEmpty());
    EXPECT_EQ(errors, 1);
}

} // namespace
} // namespace tovra::test
