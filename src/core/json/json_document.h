#pragma once

#include "core/json/json_reader.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovra::json {

class Document;

namespace tape {
// A tape word: the kind in the top byte, a payload below it. Null and booleans take one word;
// numbers and strings two (the second holds the bits or the length); a list or an object two
// (the payload is the index just past its last value, the second word its count).
constexpr int kKindShift = 56;
constexpr std::uint64_t kPayload = (std::uint64_t(1) << kKindShift) - 1;
// A string's payload: its offset, in the unescaped copies when this bit is set, else in the text.
constexpr std::uint64_t kUnescaped = std::uint64_t(1) << 55;
constexpr std::uint64_t kOffset = kUnescaped - 1;
} // namespace tape

/// One value of a `Document`: a view, valid while the document lives.
class Element
{
public:
    enum class Kind : std::uint8_t { Null, Bool, Unsigned, Integer, Double, String, Array, Object };

    class Member;
    template<class Item> class Range;

    [[nodiscard]] Kind kind() const { return Kind(word() >> tape::kKindShift); }
    [[nodiscard]] bool isNull() const { return kind() == Kind::Null; }
    [[nodiscard]] bool isBool() const { return kind() == Kind::Bool; }
    [[nodiscard]] bool isString() const { return kind() == Kind::String; }
    [[nodiscard]] bool isArray() const { return kind() == Kind::Array; }
    [[nodiscard]] bool isObject() const { return kind() == Kind::Object; }
    /// 100 and -100, not 100.0: the kinds stay apart as in the tree.
    [[nodiscard]] bool isInteger() const
    {
        return kind() == Kind::Unsigned || kind() == Kind::Integer;
    }
    [[nodiscard]] bool isNumber() const { return isInteger() || kind() == Kind::Double; }

    // Each refuses a value of another kind with a `JsonFormatError`.
    [[nodiscard]] bool boolean() const;
    [[nodiscard]] inline std::string_view string() const;
    /// An integer that fits a signed 64-bit value.
    [[nodiscard]] qint64 integer() const;
    /// Any number.
    [[nodiscard]] double number() const;

    /// Members of an object or items of a list; 0 for any other value.
    [[nodiscard]] std::size_t size() const;
    /// The value of `key` (its last occurrence, as the tree keeps it); none when absent or when
    /// this is not an object.
    [[nodiscard]] std::optional<Element> find(std::string_view key) const;
    /// Members in document order, a repeated key as often as it appears. Empty for a non-object.
    [[nodiscard]] Range<Member> members() const;
    /// Items in order. Empty for a non-list.
    [[nodiscard]] Range<Element> items() const;

    /// The value as the ordered tree, as `parse` reads it.
    [[nodiscard]] Json toJson() const;

private:
    friend class Document;
    template<class Item> friend class Range;
    Element(const Document *document, std::size_t at) : m_document(document), m_at(at) {}
    [[nodiscard]] static Element at(const Document *document, std::size_t at)
    {
        return {document, at};
    }

    [[nodiscard]] inline std::uint64_t word(std::size_t offset = 0) const;
    [[nodiscard]] std::size_t next() const
    {
        switch (kind()) {
        case Kind::Null:
        case Kind::Bool:
            return m_at + 1;
        case Kind::Array:
        case Kind::Object:
            return std::size_t(word() & tape::kPayload);
        default:
            return m_at + 2;
        }
    }
    void fill(Json &out) const;
    [[noreturn]] static void refuseNotString();

    const Document *m_document;
    std::size_t m_at;
};

class Element::Member
{
public:
    std::string_view key;
    Element value;

private:
    friend class Element;
    template<class Item> friend class Range;
    [[nodiscard]] static Member at(const Document *document, std::size_t at)
    {
        return {Element(document, at).string(), Element(document, at + 2)};
    }
    [[nodiscard]] std::size_t next() const { return value.next(); }
};

template<class Item> class Element::Range
{
public:
    class iterator
    {
    public:
        using value_type = Item;
        using difference_type = std::ptrdiff_t;

        Item operator*() const { return Item::at(m_document, m_at); }
        iterator &operator++()
        {
            m_at = Item::at(m_document, m_at).next();
            return *this;
        }
        bool operator==(const iterator &other) const { return m_at == other.m_at; }

    private:
        friend class Range;
        iterator(const Document *document, std::size_t at) : m_document(document), m_at(at) {}
        const Document *m_document;
        std::size_t m_at;
    };

    [[nodiscard]] iterator begin() const { return {m_document, m_begin}; }
    [[nodiscard]] iterator end() const { return {m_document, m_end}; }

private:
    friend class Element;
    Range(const Document *document, std::size_t begin, std::size_t end)
        : m_document(document), m_begin(begin), m_end(end)
    {}
    const Document *m_document;
    std::size_t m_begin;
    std::size_t m_end;
};

/// JSON text read once into a flat tape of words, for the large documents that are read rather
/// than kept: a whole listen message, a price snapshot. Strings without escapes stay in the text
/// (shared, not copied). It reads and refuses exactly what `parse` does.
class Document
{
public:
    /// Malformed text is a `JsonFormatError`.
    [[nodiscard]] static Document parse(const QByteArray &text);

    [[nodiscard]] Element root() const { return Element(this, 0); }

private:
    friend class Element;
    friend class DocumentParser;

    QByteArray m_text;
    std::string m_unescaped;
    std::vector<std::uint64_t> m_tape;
};

// The checked readers over a document's object, as over the tree: "required" refuses an absent
// key, a null and a wrong kind; "optional" gives none for an absent key or a null.
[[nodiscard]] QString requireString(Element object, const char *key);
[[nodiscard]] std::optional<QString> optionalString(Element object, const char *key);
[[nodiscard]] std::optional<qint64> optionalInt(Element object, const char *key);

std::uint64_t Element::word(std::size_t offset) const
{
    return m_document->m_tape[m_at + offset];
}

std::string_view Element::string() const
{
    const std::uint64_t first = word();
    if (Kind(first >> tape::kKindShift) != Kind::String)
        refuseNotString();
    const char *base = (first & tape::kUnescaped) ? m_document->m_unescaped.data()
                                                  : m_document->m_text.constData();
    return {base + (first & tape::kOffset), std::size_t(word(1))};
}

/// Fills an object member by member; a repeated key keeps its first place and takes the last
/// value, as `parse` reads one.
class ObjectFiller
{
public:
    ObjectFiller(Json &object, std::size_t expected);
    /// The value to fill for `key`.
    [[nodiscard]] Json &slot(std::string_view key);

private:
    Json &m_object;
    // Open addressing by key hash, for large objects only.
    std::vector<std::uint64_t> m_table;
};

} // namespace tovra::json
