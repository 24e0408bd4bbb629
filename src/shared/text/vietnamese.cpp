/*
 * Strips Vietnamese diacritics by looking up each character in a table from accented letter to
 * base letter. The table is built on first use and only read afterwards; replacement is one for
 * one, so the text keeps its length.
 */
#include "shared/text/vietnamese.h"

#include <QHash>

#include <utility>

namespace tovra {

namespace {

const QHash<QChar, QChar> &vietnameseBaseLetters()
{
    static const QHash<QChar, QChar> table = [] {
        // Upper and lower case have separate groups, which is what preserves case.
        const std::pair<const char16_t *, char16_t> groups[] = {
            {u"àáạảãâầấậẩẫăằắặẳẵ", u'a'},
            {u"ÀÁẠẢÃÂẦẤẬẨẪĂẰẮẶẲẴ", u'A'},
            {u"èéẹẻẽêềếệểễ", u'e'},
            {u"ÈÉẸẺẼÊỀẾỆỂỄ", u'E'},
            {u"òóọỏõôồốộổỗơờớợởỡ", u'o'},
            {u"ÒÓỌỎÕÔỒỐỘỔỖƠỜỚỢỞỠ", u'O'},
            {u"ùúụủũưừứựửữ", u'u'},
            {u"ÙÚỤỦŨƯỪỨỰỬỮ", u'U'},
            {u"ìíịỉĩ", u'i'},
            {u"ÌÍỊỈĨ", u'I'},
            {u"đ", u'd'},
            {u"Đ", u'D'},
            {u"ỳýỵỷỹ", u'y'},
            {u"ỲÝỴỶỸ", u'Y'},
        };
        QHash<QChar, QChar> map;
        for (const auto &[letters, base] : groups) {
            // The literal's closing zero ends the walk. Each letter must be a single UTF-16 unit,
            // since every unit becomes its own key.
            for (const char16_t *c = letters; *c; ++c)
                map.insert(QChar(*c), QChar(base));
        }
        return map;
    }();
    return table;
}

} // namespace

QString removeAccentVietnamese(const QString &text)
{
    const auto &table = vietnameseBaseLetters();
    QString result = text;
    for (QChar &c : result) {
        const auto found = table.constFind(c);
        if (found != table.constEnd())
            c = *found;
    }
    return result;
}

} // namespace tovra
