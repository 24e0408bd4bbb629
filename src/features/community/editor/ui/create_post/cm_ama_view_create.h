#pragma once

#include "features/community/data/cm_create_post_records.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;

namespace tovra {
class NavigationServiceType;
class TapArea;
} // namespace tovra

namespace tovra::community {

/// The post editor's session card: its topic, day, start and end. A start must lie 30 minutes
/// ahead and an end 30 minutes after the start, on the chosen day; every change goes to
/// `onChange`.
class CmAmaViewCreate final : public QWidget
{
public:
    using Change = std::function<void(const CmUiAmaData &)>;

    CmAmaViewCreate(CmUiAmaData data, NavigationServiceType &navigation, Change onChange,
                    QWidget *parent = nullptr);

    [[nodiscard]] const CmUiAmaData &data() const { return m_data; }
    [[nodiscard]] QLineEdit *topicField() const { return m_topic; }
    [[nodiscard]] TapArea *dateRow() const { return m_dateRow; }
    [[nodiscard]] TapArea *startRow() const { return m_startRow; }
    [[nodiscard]] TapArea *endRow() const { return m_endRow; }

    [[nodiscard]] QCoro::Task<> chooseDate();
    [[nodiscard]] QCoro::Task<> chooseStart();
    [[nodiscard]] QCoro::Task<> chooseEnd();

private:
    TapArea *pickerRow(const QString &icon, std::function<void()> onTap, QLabel *&caption,
                       QLabel *&value);
    void handOver();
    void render();

    CmUiAmaData m_data;
    NavigationServiceType &m_navigation;
    Change m_onChange;
    QLineEdit *m_topic;
    TapArea *m_dateRow;
    TapArea *m_startRow;
    TapArea *m_endRow;
    QLabel *m_dateCaption = nullptr;
    QLabel *m_dateValue = nullptr;
    QLabel *m_startCaption = nullptr;
    QLabel *m_startValue = nullptr;
    QLabel *m_endCaption = nullptr;
    QLabel *m_endValue = nullptr;
};

} // namespace tovra::community
