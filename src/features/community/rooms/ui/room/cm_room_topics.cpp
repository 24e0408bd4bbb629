#include "features/community/rooms/ui/room/cm_room_topics.h"

namespace tovra::community {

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

void CmRoomTopicFilterNotifier::set(QSet<QString> topics)
{
    m_topics = std::move(topics);
    notifyListeners();
}

bool CmRoomTopicFilterNotifier::passes(const QStringList &categories) const
{
    if (m_topics.isEmpty())
        return true;
    for (const QString &category : categories)
        if (m_topics.contains(category))
            return true;
    return false;
}

} // namespace tovra::community
