#pragma once

#include <QByteArray>
#include <QStringView>

#include <string>
#include <string_view>
#include <vector>

namespace tovra::sandbox {

/// Writes a document's "fields" as typed JSON text straight away ({"integerValue": "…"},
/// {"mapValue": {"fields": …}}, …), for documents that are large and rewritten often: no tree is
/// built only to be serialised. Keys are UTF-8 and written as given, in the order given.
class TypedFieldsText
{
public:
    TypedFieldsText();

    void integer(std::string_view key, qint64 value);
    /// Always a double, also when whole.
    void real(std::string_view key, double value);
    void text(std::string_view key, QStringView value);
    /// A map under `key`; inside an array the key is not written.
    void beginMap(std::string_view key = {});
    void endMap();
    void beginArray(std::string_view key);
    void endArray();
    /// The text; every map and array begun must have ended.
    [[nodiscard]] QByteArray finish();

private:
    /// The comma before every value but a container's first, and the key inside a map.
    void startValue(std::string_view key);
    void appendString(std::string_view utf8);

    std::string m_out;
    /// Per open container: whether it is an array, and whether it holds a value yet.
    struct Level
    {
        bool array = false;
        bool empty = true;
    };
    std::vector<Level> m_levels;
};

} // namespace tovra::sandbox
