#include "sandbox_context.h"
#include "sandbox_document_store.h"
#include "sandbox_typed_fields_text.h"

#include "core/json/json_reader.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <limits>

namespace tovra::sandbox {
namespace {

using Json = nlohmann::ordered_json;

// The text written directly reads back as the typed values that converting the plain JSON gives,
// types included: a whole double stays a double, texts keep what needs escaping.
TEST(TypedFieldsText, ReadsBackAsTheTypedValuesOfThePlainJson)
{
    TypedFieldsText out;
    out.integer("zero", 0);
    out.integer("least", std::numeric_limits<qint64>::min());
    out.real("whole", 5.0);
    out.real("negative", -1.25);
    out.real("small", 0.01);
    out.text("quoted", u"say \"hi\"\\ \t\x01 đồng");
    out.beginMap("quote");
    out.integer("matchedPrice", 118500);
    out.beginMap("empty");
    out.endMap();
    out.endMap();
    out.beginArray("indices");
    out.beginMap();
    out.text("index", u"VNINDEX");
    out.endMap();
    out.beginMap();
    out.endMap();
    out.endArray();
    out.beginArray("none");
    out.endArray();

    const Json plain = {{"zero", 0},
                        {"least", std::numeric_limits<qint64>::min()},
                        {"whole", 5.0},
                        {"negative", -1.25},
                        {"small", 0.01},
                        {"quoted", "say \"hi\"\\ \t\x01 đồng"},
                        {"quote", {{"matchedPrice", 118500}, {"empty", Json::object()}}},
                        {"indices", Json::array({{{"index", "VNINDEX"}}, Json::object()})},
                        {"none", Json::array()}};
    Json typed = Json::object();
    for (const auto &[key, value] : plain.items())
        typed[key] = typedFromPlain(value);

    const Json read = json::parse(out.finish());
    EXPECT_EQ(read, typed);
    EXPECT_TRUE(read["whole"]["doubleValue"].is_number_float());
}

TEST(TypedFieldsText, NonFiniteDoublesTakeTheirTextForms)
{
    TypedFieldsText out;
    out.real("nan", std::numeric_limits<double>::quiet_NaN());
    out.real("up", std::numeric_limits<double>::infinity());
    out.real("down", -std::numeric_limits<double>::infinity());
    EXPECT_EQ(json::parse(out.finish()), (Json{{"nan", {{"doubleValue", "NaN"}}},
                                               {"up", {{"doubleValue", "Infinity"}}},
                                               {"down", {{"doubleValue", "-Infinity"}}}}));
}

// A document written as text carries no parsed fields; where the fields name the reader, the
// rule reads them from the text.
TEST(TypedFieldsText, ADocumentWrittenAsTextStillNamesItsOwner)
{
    StoredDocument answer;
    answer.path = QStringLiteral("ekyc_answers/a1");
    answer.hasFields = false;
    TypedFieldsText fields;
    fields.text("user_id", u"u1");
    answer.fieldsText = fields.finish();
    SandboxContext context;
    EXPECT_TRUE(canReadStoredDocument(context, QStringLiteral("u1"), answer));
    EXPECT_FALSE(canReadStoredDocument(context, QStringLiteral("u2"), answer));

    StoredDocument shared = answer;
    shared.path = QStringLiteral("live_stocks/changed_stocks");
    EXPECT_TRUE(canReadStoredDocument(context, QStringLiteral("u2"), shared));
}

} // namespace
} // namespace tovra::sandbox
