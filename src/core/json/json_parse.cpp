#include "core/json/json_reader.h"

#include <nlohmann/json.hpp>

#include <QByteArray>

#include <unordered_map>
#include <vector>

namespace tovra::json {

namespace {

// The ordered object looks every key up linearly, so the stock parser, which inserts each key
// through that look-up, is quadratic in the size of an object (a keyed price snapshot of
// thousands of symbols). This builder gathers an object's members in document order, finds a
// repeated key through an index once the object is large, and moves the members into the
// object in one go when it closes. As with the stock parser, a repeated key keeps its first
// place and takes the last value.
class OrderedDomBuilder
{
public:
    explicit OrderedDomBuilder(Json &root) : m_root(root) {}

    bool null() { return put(nullptr); }
    bool boolean(bool value) { return put(value); }
    bool number_integer(Json::number_integer_t value) { return put(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return put(value); }
    bool number_float(Json::number_float_t value, const Json::string_t &) { return put(value); }
    bool string(Json::string_t &value) { return put(std::move(value)); }
    bool binary(Json::binary_t &value) { return put(Json::binary(std::move(value))); }

    bool start_object(std::size_t) { return open(Json::object()); }
    bool start_array(std::size_t) { return open(Json::array()); }

    bool key(Json::string_t &key)
    {
        Open &object = m_open[m_depth - 1];
        if (const auto at = object.find(key)) {
            m_slot = &object.members[*at].second;
            return true;
        }
        if (!object.index.empty())
            object.index.emplace(key, object.members.size());
        object.members.emplace_back(std::move(key), nullptr);
        m_slot = &object.members.back().second;
        return true;
    }

    bool end_object()
    {
        Open &object = m_open[m_depth - 1];
        auto &entries =
            static_cast<Json::object_t::Container &>(object.value->get_ref<Json::object_t &>());
        entries.reserve(object.members.size());
        for (auto &[name, value] : object.members)
            entries.emplace_back(std::move(name), std::move(value));
        object.members.clear();
        if (!object.index.empty())
            object.index.clear();
        --m_depth;
        return true;
    }

    bool end_array()
    {
        --m_depth;
        return true;
    }

    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &error)
    {
        throw JsonFormatError(error.what());
    }

private:
    // Below this many keys a linear look-up is faster than keeping an index.
    static constexpr std::size_t kIndexFrom = 24;

    // One open object or list; the members' storage of each depth is kept for the next one.
    struct Open
    {
        Json *value = nullptr;
        std::vector<std::pair<std::string, Json>> members;
        std::unordered_map<std::string, std::size_t> index;

        std::optional<std::size_t> find(const std::string &key)
        {
            if (index.empty() && members.size() >= kIndexFrom) {
                for (std::size_t i = 0; i < members.size(); ++i)
                    index.emplace(members[i].first, i);
            }
            if (!index.empty()) {
                const auto it = index.find(key);
                return it == index.end() ? std::nullopt : std::optional(it->second);
            }
            for (std::size_t i = 0; i < members.size(); ++i) {
                if (members[i].first == key)
                    return i;
            }
            return std::nullopt;
        }
    };

    template<class Value> bool put(Value &&value)
    {
        place(Json(std::forward<Value>(value)));
        return true;
    }

    bool open(Json container)
    {
        Json *value = place(std::move(container));
        if (m_depth == m_open.size())
            m_open.emplace_back();
        m_open[m_depth++].value = value;
        return true;
    }

    // Stores a value where the document puts it: the root, the end of the open list, or the
    // slot of the key just read. Only the innermost open container grows, so the places of
    // the outer ones stay put.
    Json *place(Json value)
    {
        if (m_depth == 0) {
            m_root = std::move(value);
            return &m_root;
        }
        Json &parent = *m_open[m_depth - 1].value;
        if (parent.is_array()) {
            auto &items = parent.get_ref<Json::array_t &>();
            items.push_back(std::move(value));
            return &items.back();
        }
        *m_slot = std::move(value);
        return m_slot;
    }

    Json &m_root;
    std::vector<Open> m_open;
    std::size_t m_depth = 0;
    Json *m_slot = nullptr;
};

} // namespace

Json parse(const QByteArray &text)
{
    Json root;
    OrderedDomBuilder builder(root);
    Json::sax_parse(text.begin(), text.end(), &builder);
    return root;
}

} // namespace tovra::json
