#include "core/json/json_reader.h"

#include "core/debug_log.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace tovra::json {
namespace {

TEST(JsonReader, IntegersAndDoublesAreToldApart)
{
    const Json doc =
        parse(R"({"price": 100, "ratio": 1.5, "whole": 100.0, "name": "FPT", "none": null})");
    EXPECT_EQ(requireInt(doc, "price"), 100);
    EXPECT_THROW((void)requireDouble(doc, "price"), JsonFormatError);
    EXPECT_DOUBLE_EQ(requireDouble(doc, "ratio"), 1.5);
    EXPECT_THROW((void)requireInt(doc, "whole"), JsonFormatError);
    EXPECT_DOUBLE_EQ(requireNum(doc, "price"), 100.0);
    EXPECT_DOUBLE_EQ(requireNum(doc, "whole"), 100.0);
    EXPECT_THROW((void)requireString(doc, "price"), JsonFormatError);
}

TEST(JsonReader, RequiredRefusesMissingAndNullOptionalGivesNothing)
{
    const Json doc = parse(R"({"name": "FPT", "none": null})");
    EXPECT_THROW((void)requireString(doc, "none"), JsonFormatError);
    EXPECT_THROW((void)requireString(doc, "absent"), JsonFormatError);
    EXPECT_FALSE(optionalString(doc, "none").has_value());
    EXPECT_FALSE(optionalInt(doc, "absent").has_value());
    EXPECT_THROW((void)optionalInt(doc, "name"), JsonFormatError)
        << "a wrong type is refused even when optional";
    EXPECT_EQ(requireString(doc, "name"), QStringLiteral("FPT"));
}

TEST(JsonReader, ABadListItemIsSkippedAndRecorded)
{
    QStringList log;
    const auto previous = setLogSink([&](const QString &line) { log << line; });
    const Json doc = parse(R"({"items": [{"v": 1}, {"v": "two"}, {"v": 3}, 4]})");
    const auto values = readList<qint64>(requireArray(doc, "items"),
                                         [](const Json &item) { return requireInt(item, "v"); });
    setLogSink(previous);
    EXPECT_EQ(values, (QList<qint64>{1, 3}));
    EXPECT_EQ(log.size(), 2);
    EXPECT_THROW(forEachItem(doc, [](const Json &) {}), JsonFormatError);
}

TEST(JsonWriter, KeepsKeyOrderAndWritesShortestDoubles)
{
    Json doc = Json::object();
    doc["z"] = 100.0;
    doc["a"] = 1.5;
    doc["m"] = 0.1 + 0.2;
    doc["i"] = 7;
    doc["t"] = "Việt";
    EXPECT_EQ(write(doc), R"({"z":100.0,"a":1.5,"m":0.30000000000000004,"i":7,"t":"Việt"})");
    EXPECT_THROW((void)parse("{not json"), JsonFormatError);
}

} // namespace
} // namespace tovra::json
