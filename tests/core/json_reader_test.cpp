/*
 * Tests the typed readers, the parser and the writer of Json trees. The readers tell integers from
 * doubles and required values from optional ones, and readList goes on past an item its reader
 * refuses. The parser is held against nlohmann's ordered_json: what that accepts must give the
 * same tree, and what it refuses must throw JsonFormatError.
 */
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
    // The spelling decides, not the value: 100 is no double and 100.0 is no integer, though both
    // are whole. requireNum takes either.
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
    // Put back before the checks, since the sink writes to log, a local of this test.
    setLogSink(previous);
    // The text "two" and the bare 4, which is no object, both make requireInt throw. Each costs
    // its own item and one log line, and 1 and 3 remain.
    EXPECT_EQ(values, (QList<qint64>{1, 3}));
    EXPECT_EQ(log.size(), 2);
    // A document that is not a list is refused as a whole; skipping is for single items.
    EXPECT_THROW(forEachItem(doc, [](const Json &) {}), JsonFormatError);
}

// Objects below and above the size where the parser keeps an index of keys; a repeated key keeps
// its first place and takes the last value, as nlohmann's own ordered parse does.
TEST(JsonParse, ReadsAsTheOrderedParseDoes)
{
    std::string large = "{";
    // 61 is prime, so i * 7 % 61 gives each of k1 to k60 once and out of order. The first is k54,
    // from 60 * 7 = 420 = 6 * 61 + 54.
    for (int i = 60; i > 0; --i)
        large += "\"k" + std::to_string(i * 7 % 61) + "\":" + std::to_string(i) + ",";
    // These keys are all in the object already, so its size stays 60. k54 goes from 60 to "again"
    // to -5 and keeps the first place.
    large += R"("k54":"again","k30":{"n":1.0,"n":[1,{"b":true,"a":null}]},"k54":-5})";
    const std::string cases[] = {
        R"({"z":1,"a":2.0,"z":3,"m":"x"})",
        large,
        "[" + large + ",[]," + large + "]",
        R"("text")",
        "18446744073709551615",
        R"({"u":18446744073709551615,"i":-1,"d":1e3})",
    };
    for (const std::string &text : cases) {
        const Json ours = parse(QByteArray::fromStdString(text));
        const auto stock = nlohmann::ordered_json::parse(text);
        // The dump tells 1 from 1.0, which == takes as equal.
        EXPECT_EQ(ours.dump(), stock.dump()) << text;
        EXPECT_EQ(ours, stock) << text;
    }
    const Json doc = parse(QByteArray::fromStdString(large));
    EXPECT_EQ(doc.size(), 60U);
    EXPECT_EQ(doc.begin().key(), "k54") << "the first place of a repeated key";
    EXPECT_EQ(doc.at("k54").get<int>(), -5) << "the last value of a repeated key";
    EXPECT_THROW((void)requireInt(doc.at("k30"), "n"), JsonFormatError) << "a list, not 1.0";
    EXPECT_THROW((void)parse(R"({"a":1,})"), JsonFormatError);
    EXPECT_THROW((void)parse(""), JsonFormatError);
}

// Texts, escapes and numbers at their limits read exactly as the stock parser reads them;
// whatever it refuses is refused.
TEST(JsonParse, AgreesWithTheStockParserAtTheEdges)
{
    // The integers reach the ends of the signed 64-bit range and pass them: -9223372036854775809
    // is one below the smallest, and 18446744073709551616 one above the largest unsigned value. A
    // number too small for a double, such as 1e-400, is accepted, while the too large 1e400 stands
    // in the refused table.
    const std::string accepted[] = {
        " \t\r\n{ \"a\" : [ 1 , -2 , 3.5e2 , 1E-2 , -0 , 0.0 , true , false , null ] } ",
        "\xEF\xBB\xBF{\"bom\":1}",
        R"("\" \\ \/ \b \f \n \r \t \u00e9 \u1EA1 \ud83d\ude00")",
        "\"Vi\xE1\xBB\x87t \xF0\x9F\x98\x80 \xC3\xA9\"",
        "[9223372036854775807,-9223372036854775808,-9223372036854775809,18446744073709551616]",
        "[1e-400,-1e-400,4.9e-324,1.7976931348623157e308,0.1,123456789012345678901234567890]",
        R"({"":0,"":{}})",
        std::string(300, '[') + std::string(300, ']'),
    };
    for (const std::string &text : accepted) {
        const Json ours = parse(QByteArray::fromStdString(text));
        const auto stock = nlohmann::ordered_json::parse(text);
        EXPECT_EQ(ours.dump(), stock.dump()) << text;
        EXPECT_EQ(ours, stock) << text;
    }
    const std::string refused[] = {
        "",
        "   ",
        "{",
        "[1,]",
        "[01]",
        "[1.]",
        "[.5]",
        "[1e]",
        "[+1]",
        "[-]",
        "[1e400]",
        "[-1e400]",
        "tru",
        "nul",
        "NaN",
        "{\"a\" 1}",
        "{\"a\":1 \"b\":2}",
        "{a:1}",
        "[1] 2",
        "\"open",
        "\"tab\there\"",
        R"("\x")",
        R"("\u12")",
        R"("\ud83d")",
        R"("\ude00")",
        R"("\ud83d\u0041")",
        "\"\xC3\"",
        "\"\xC0\xAF\"",
        "\"\xED\xA0\x80\"",
        "\"\xF4\x90\x80\x80\"",
        "\"\xFF\"",
    };
    for (const std::string &text : refused) {
        EXPECT_THROW((void)parse(QByteArray::fromStdString(text)), JsonFormatError) << text;
        EXPECT_THROW((void)nlohmann::ordered_json::parse(text).size(), nlohmann::json::exception)
            << "the table is wrong: " << text;
    }
}

TEST(JsonParse, NumbersKeepTheirKind)
{
    const Json doc = parse(R"([7, -7, 7.0, 18446744073709551615, 18446744073709551616, -0])");
    EXPECT_TRUE(doc[0].is_number_unsigned());
    // is_number_integer is true for unsigned numbers as well, so the second half is what shows
    // that -7 is signed.
    EXPECT_TRUE(doc[1].is_number_integer() && !doc[1].is_number_unsigned());
    EXPECT_TRUE(doc[2].is_number_float());
    EXPECT_EQ(doc[3].get<std::uint64_t>(), 18446744073709551615ULL);
    EXPECT_TRUE(doc[4].is_number_float()) << "too large for 64 bits";
    // The minus sign does not turn it into a double, so no negative zero comes out.
    EXPECT_TRUE(doc[5].is_number_integer());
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
