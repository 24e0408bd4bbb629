/*
 * Supplies the room topics by section, their labels in the current language, and the filter that
 * matches rooms against chosen topics. The stored Vietnamese text is a topic's identity
 * throughout: the catalogue lists it, the label lookup is keyed by it, and the filter compares it
 * with a room's categories. Translation is for display alone.
 */
#include "features/community/rooms/ui/room/cm_room_topics.h"

#include "core/i18n.h"

#include <QHash>

namespace tovra::community {

// Built on the first call and kept for the run, so the returned reference stays valid. The picker
// shows sections and topics in this order. Section titles are translation keys, unlike the topics.
const QList<CmRoomTopicSection> &cmRoomTopicCatalogue()
{
    // Stored labels: the backend files rooms under these exact texts.
    static const QList<CmRoomTopicSection> catalogue{
        {QStringLiteral("cm_room_topic_section_style"),
         {QStringLiteral("Đầu tư giá trị"), QStringLiteral("Đầu tư lướt sóng"),
          QStringLiteral("Đầu tư tăng trưởng"), QStringLiteral("Cổ tức"),
          QStringLiteral("Phân tích cơ bản"), QStringLiteral("Phân tích kỹ thuật"),
          QStringLiteral("Đầu tư DCA Trung bình giá")}},
        {QStringLiteral("cm_room_topic_section_industry"),
         {QStringLiteral("Ngân hàng"), QStringLiteral("Chứng khoán"), QStringLiteral("Dầu khí"),
          QStringLiteral("Bất động sản"), QStringLiteral("Bán lẻ"), QStringLiteral("Điện nước"),
          QStringLiteral("Tài chính bảo hiểm"), QStringLiteral("Vàng"),
          QStringLiteral("Kinh doanh hàng hóa"), QStringLiteral("Ngành khác")}},
        {QStringLiteral("cm_room_topic_section_sharing"),
         {QStringLiteral("Kiến thức"), QStringLiteral("Quản lý tài chính cá nhân"),
          QStringLiteral("Tin tức mỗi ngày"), QStringLiteral("Vui buồn đánh chứng")}},
    };
    return catalogue;
}

// The keys here must equal the catalogue's texts letter for letter. A topic added there without an
// entry here shows in Vietnamese in every language.
QString cmRoomTopicLabel(const QString &topic)
{
    // The stored label is Vietnamese whatever the language; a topic not in the catalogue shows
    // as stored.
    static const QHash<QString, QString> keys{
        {QStringLiteral("Đầu tư giá trị"), QStringLiteral("cm_room_topic_investing_value")},
        {QStringLiteral("Đầu tư lướt sóng"), QStringLiteral("cm_room_topic_investing_swing")},
        {QStringLiteral("Đầu tư tăng trưởng"), QStringLiteral("cm_room_topic_investing_growth")},
        {QStringLiteral("Cổ tức"), QStringLiteral("cm_room_topic_dividends")},
        {QStringLiteral("Phân tích cơ bản"), QStringLiteral("cm_room_topic_fundamental")},
        {QStringLiteral("Phân tích kỹ thuật"), QStringLiteral("cm_room_topic_technical")},
        {QStringLiteral("Đầu tư DCA Trung bình giá"), QStringLiteral("cm_room_topic_dca")},
        {QStringLiteral("Ngân hàng"), QStringLiteral("cm_room_topic_banks")},
        {QStringLiteral("Chứng khoán"), QStringLiteral("cm_room_topic_securities")},
        {QStringLiteral("Dầu khí"), QStringLiteral("cm_room_topic_oil_gas")},
        {QStringLiteral("Bất động sản"), QStringLiteral("cm_room_topic_real_estate")},
        {QStringLiteral("Bán lẻ"), QStringLiteral("cm_room_topic_retail")},
        {QStringLiteral("Điện nước"), QStringLiteral("cm_room_topic_utilities")},
        {QStringLiteral("Tài chính bảo hiểm"), QStringLiteral("cm_room_topic_insurance")},
        {QStringLiteral("Vàng"), QStringLiteral("cm_room_topic_gold")},
        {QStringLiteral("Kinh doanh hàng hóa"), QStringLiteral("cm_room_topic_commodities")},
        {QStringLiteral("Ngành khác"), QStringLiteral("cm_room_topic_other_industries")},
        {QStringLiteral("Kiến thức"), QStringLiteral("cm_room_topic_knowledge")},
        {QStringLiteral("Quản lý tài chính cá nhân"),
         QStringLiteral("cm_room_topic_personal_finance")},
        {QStringLiteral("Tin tức mỗi ngày"), QStringLiteral("cm_room_topic_daily_news")},
        {QStringLiteral("Vui buồn đánh chứng"), QStringLiteral("cm_room_topic_market_moods")},
    };
    const auto key = keys.constFind(topic);
    // The table keeps the translation key and the text is looked up at each call: "Vàng" gives the
    // text of cm_room_topic_gold.
    return key == keys.cend() ? topic : i18n(*key);
}

void CmRoomTopicFilterNotifier::set(QSet<QString> topics)
{
    // Stored before the listeners are told, so they read the new set. They are told even when the
    // set is unchanged.
    m_topics = std::move(topics);
    notifyListeners();
}

bool CmRoomTopicFilterNotifier::passes(const QStringList &categories) const
{
    // No chosen topic means no filter, so rooms without categories pass as well.
    if (m_topics.isEmpty())
        return true;
    // One shared topic is enough: with "Vàng" and "Cổ tức" chosen, a room under "Ngân hàng" and
    // "Vàng" passes and one under "Ngân hàng" alone doesn't. A room without categories fails here.
    for (const QString &category : categories)
        if (m_topics.contains(category))
            return true;
    return false;
}

} // namespace tovra::community
