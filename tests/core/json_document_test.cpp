/*
 * Tests Document::parse and the Elements read from it: their kinds, their order, lookup by key and
 * typed reads. Where whole values are compared, toJson turns an Element into a tree that must
 * equal what nlohmann's ordered_json reads from the same text. Bad text is refused by the parse, a
 * value of the wrong kind by the typed read, both with JsonFormatError.
 */
#include "core/json/json_document.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <vector>

namespace tovra::json {
namespace {

using Kind = Element::Kind;

Document document(const std::string &text)
{
    return Document::parse(QByteArray::fromStdString(text));
}

TEST(JsonDocument, ElementsKeepKindsOrderAndTheLastOfARepeatedKey)
{
    const auto doc = document(
        R"({"b":[1,-2,2.0,[[]],{"x":null}],"s":"a\"\u00e9b","t":true,"b":"again","n":18446744073709551615})");
    const Element root = doc.root();
    ASSERT_TRUE(root.isObject());
    EXPECT_EQ(root.size(), 5U) << "every member, a repeated key as often as it appears";
    std::vector<std::string_view> keys;
    for (const auto &[key, value] : root.members())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string_view>{"b", "s", "t", "b", "n"}));
    EXPECT_EQ(root.find("b")->string(), "again");
    EXPECT_FALSE(root.find("absent"));

    // find would give the later "b", the text "again", so the list is reached as the first member.
    const Element list = (*root.members().begin()).value;
    std::vector<Kind> kinds;
    for (const Element item : list.items())
        kinds.push_back(item.kind());
    // A whole number without a sign is Unsigned, one with a minus is Integer, and 2.0 stays a
    // Double although its value is whole.
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Unsigned, Kind::Integer, Kind::Double, Kind::Array,
                                        Kind::Object}))
        << "nested lists are skipped whole";
    // The literal is split because a hex escape takes every hex digit after it: the "b" would
    // become part of \xA9.
    EXPECT_EQ(root.find("s")->string(), "a\"\xC3\xA9"
                                        "b");
    EXPECT_TRUE(root.find("t")->boolean());

    // The value is 2^64 - 1. It counts as an integer, yet integer() must throw, since a signed
    // 64-bit value ends at 9223372036854775807; number() gives the nearest double.
    const Element big = *root.find("n");
    EXPECT_TRUE(big.isInteger());
    EXPECT_THROW((void)big.integer(), JsonFormatError) << "beyond a signed 64-bit value";
    EXPECT_DOUBLE_EQ(big.number(), 18446744073709551615.0);
    EXPECT_THROW((void)big.string(), JsonFormatError);
    EXPECT_THROW((void)root.find("t")->number(), JsonFormatError);
    // On a value that is neither list nor object, size and find answer with zero and nothing,
    // where the typed reads throw.
    EXPECT_EQ(big.size(), 0U);
    EXPECT_FALSE(big.find("n"));
}

TEST(JsonDocument, TheTreeOfADocumentIsTheTreeParseReads)
{
    const std::string text =
        R"({"z":1,"a":[2.0,"t\\x",{"k":false,"k":[]}],"z":{"u":18446744073709551615,"i":-1}})";
    // Compared as dumped text because nlohmann's == takes 2 and 2.0 as equal. The repeated "z" has
    // to stand in its first place with its last value.
    EXPECT_EQ(document(text).root().toJson().dump(), nlohmann::ordered_json::parse(text).dump());
    EXPECT_EQ(document(text).root().find("a")->toJson(),
              nlohmann::ordered_json::parse(R"([2.0,"t\\x",{"k":[]}])"));
}

// Each byte that ends a plain run (quote, backslash, control, non-ASCII) at every place of the
// first sixteen, so the eight-byte scan stops on the right byte.
TEST(JsonDocument, StringsAgreeWithTheStockParserWhereverTheirSpecialBytesFall)
{
    const std::vector<std::string> specials = {R"(\")", R"(\\)", R"(\n)", "\xC3\xA9",
                                               "\xE2\x82\xAC"};
    for (std::size_t place = 0; place < 17; ++place) {
        for (const std::string &special : specials) {
            // Nine bytes follow the special one, more than one eight-byte step, so the scan has to
            // pick up again after it. The second string has no special byte, which puts its
            // closing quote at each place in turn.
            const std::string text = "[\"" + std::string(place, 'a') + special +
                                     std::string(9, 'b') + "\",\"" + std::string(place, 'c') +
                                     "\"]";
            EXPECT_EQ(document(text).root().toJson(), nlohmann::ordered_json::parse(text)) << text;
        }
        const std::string control = "[\"" + std::string(place, 'a') + "\x01" + "\"]";
        EXPECT_THROW((void)document(control), JsonFormatError) << place;
        // 0xC3 opens a two-byte sequence, and "(" cannot be its second byte.
        const std::string badUtf8 = "[\"" + std::string(place, 'a') + "\xC3(" + "\"]";
        EXPECT_THROW((void)document(badUtf8), JsonFormatError) << place;
    }
}

TEST(JsonDocument, ReadersRefuseAsTheTreeReadersDo)
{
    const auto doc = document(R"({"name":"FPT","none":null,"code":7,"ratio":7.5})");
    const Element root = doc.root();
    EXPECT_EQ(requireString(root, "name"), QStringLiteral("FPT"));
    EXPECT_THROW((void)requireString(root, "none"), JsonFormatError);
    EXPECT_THROW((void)requireString(root, "absent"), JsonFormatError);
    EXPECT_THROW((void)optionalString(root, "code"), JsonFormatError);
    // A null counts as nothing for the optional readers, while the required ones above refuse it
    // like a missing key.
    EXPECT_FALSE(optionalInt(root, "none"));
    EXPECT_EQ(optionalInt(root, "code"), 7);
    EXPECT_THROW((void)optionalInt(root, "ratio"), JsonFormatError);
    EXPECT_THROW((void)optionalInt(*root.find("code"), "x"), JsonFormatError) << "not an object";
}

} // namespace
} // namespace tovra::json
