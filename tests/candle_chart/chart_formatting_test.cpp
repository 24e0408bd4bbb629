#include "candle_chart/chart_translations.h"
#include "candle_chart/entity/tv_line_entity.h"
#include "candle_chart/utils/date_format_util.h"
#include "candle_chart/utils/number_util.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

#include <stdexcept>

namespace tovra::candle_chart {
namespace {

TEST(NumberUtil, FormatsCompactlyFromTenThousand)
{
    const struct
    {
        double value;
        const char *text;
    } cases[] = {
        {9999.0, "9999.0000"}, {10000.0, "10.00K"},     {999999.0, "1000.00K"},
        {2500000.0, "2.50M"},  {3000000000.0, "3.00B"}, {-5000000.0, "-5000000.0000"},
        {0.0, "0.0000"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NumberUtil::format(c.value), QString::fromLatin1(c.text)) << c.value;
}

TEST(NumberUtil, CountsDecimalsOfTheShortestText)
{
    EXPECT_EQ(NumberUtil::getDecimalLength(23450.0), 1);
    EXPECT_EQ(NumberUtil::getDecimalLength(23.45), 2);
    EXPECT_EQ(NumberUtil::getDecimalLength(0.1 + 0.2), 17); // 0.30000000000000004
    EXPECT_EQ(NumberUtil::getMaxDecimalLength(23.4, 23.45, 23.5, 23.0), 2);
    EXPECT_EQ(NumberUtil::plainText(23450.0), QStringLiteral("23450.0"));
}

QString format(const QDateTime &time, const QStringList &tokens)
{
    return dateFormat(time, tokens);
}

TEST(DateFormat, AppendsTokensAndCopiesTheRest)
{
    const QDateTime morning(QDate(2024, 3, 5), QTime(9, 7, 3, 45));
    const struct
    {
        QStringList tokens;
        const char *text;
    } cases[] = {
        {{"yyyy", "-", "mm", "-", "dd", " ", "HH", ":", "nn"}, "2024-03-05 09:07"},
        {{"yy", "-", "mm"}, "24-03"},
        {{"d", "/", "m", " ", "H", "h", "n", "s", "S"}, "5/3 99733"},
        {{"ss", ".", "SSS", " ", "uuu", "u"}, "03.045 000"},
        {{"MM", " ", "M", " ", "DD", " ", "D"}, "March Mar Tuesday Tue"},
        {{"w", " ", "W", " ", "WW"}, "1 10 10"},
        {{"Q", "/"}, "Q/"},
        {{}, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(format(morning, c.tokens), QString::fromUtf8(c.text)) << c.text;
}

TEST(DateFormat, TwelveHourClockAndHalfOfDay)
{
    const QDate day(2024, 3, 5);
    EXPECT_EQ(format(QDateTime(day, QTime(0, 30)), {"hh", "am"}), QStringLiteral("12AM"));
    EXPECT_EQ(format(QDateTime(day, QTime(13, 5)), {"hh", "am"}), QStringLiteral("01PM"));
    EXPECT_EQ(format(QDateTime(day, QTime(12, 0)), {"h", "am"}), QStringLiteral("12PM"));
    EXPECT_EQ(format(QDateTime(day, QTime(11, 59)), {"am"}), QStringLiteral("AM"));
}

TEST(DateFormat, ZoneTokens)
{
    const QDateTime utc(QDate(2024, 3, 5), QTime(2, 0), Qt::UTC);
    EXPECT_EQ(format(utc, {"z", " ", "Z"}), QStringLiteral("Z UTC"));
    const QDateTime vietnam(QDate(2024, 3, 5), QTime(9, 0), QTimeZone(7 * 3600));
    EXPECT_EQ(format(vietnam, {"z"}), QStringLiteral("+0700"));
    const QDateTime west(QDate(2024, 3, 5), QTime(9, 0), QTimeZone(-(3 * 3600 + 30 * 60)));
    EXPECT_EQ(format(west, {"z"}), QStringLiteral("-0330"));
}

TEST(TvLineEntity, JsonAlwaysCarriesTheEmptyFieldsAsNull)
{
    const auto entity = TvLineEntity::fromCustom(20.5, 21, 20, 20.75, 1200, 1709604000000);
    const auto json = entity.toJson();
    std::vector<std::string> keys;
    for (const auto &item : json.items())
        keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"time", "open", "close", "high", "low", "vol",
                                              "amount", "ratio", "change"}));
    EXPECT_EQ(json["time"].get<qint64>(), 1709604000000);
    EXPECT_TRUE(json["amount"].is_null() && json["ratio"].is_null() && json["change"].is_null());
    EXPECT_EQ(entity.toString(),
              QStringLiteral("MarketModel{open: 20.5, high: 21.0, low: 20.0, close: 20.75, vol: "
                             "1200.0, time: 1709604000000, amount: null, ratio: null, change: "
                             "null}"));
}

TEST(ChartTranslations, VietnameseLabelsInEveryLocale)
{
    const ChartTranslations labels;
    EXPECT_EQ(labels.byIndex(0), QStringLiteral("Ngày"));
    EXPECT_EQ(labels.byIndex(7), QStringLiteral("Giá"));
    EXPECT_THROW((void)labels.byIndex(8), std::out_of_range);
    EXPECT_THROW((void)labels.byIndex(-1), std::out_of_range);
    for (const char *name : {"vi_VN", "en_US", "fr_FR"})
        EXPECT_EQ(ChartTranslationsMap::of(QLocale(QString::fromLatin1(name))).byIndex(4),
                  QStringLiteral("Giá đóng cửa"));
}

} // namespace
} // namespace tovra::candle_chart
