#pragma once

#include <QSet>
#include <QWidget>

#include <functional>

namespace tovra {
class NavigationServiceType;
}

namespace tovra::community {

class CmRoomButton;

/// The room topics by section as chips that wrap; chosen ones are blue. It holds no state: its
/// owner rebuilds it with the new set.
class CmRoomTopicPickerView final : public QWidget
{
    Q_OBJECT

public:
    CmRoomTopicPickerView(QSet<QString> chosen, std::function<void(const QString &)> onToggle,
                          QWidget *parent = nullptr);

    /// Taps the chip of `topic` as a user would.
    void tapTopic(const QString &topic);
};

/// The explore page's topic filter: "Làm mới" empties the working set, "Áp dụng" (only when it
/// differs from the initial set) closes the page and applies it.
class CmRoomFilterScreen final : public QWidget
{
    Q_OBJECT

public:
    CmRoomFilterScreen(QSet<QString> initial, std::function<void(QSet<QString>)> onApply,
                       NavigationServiceType &navigation, QWidget *parent = nullptr);

    void toggle(const QString &topic);
    void clear();
    void apply();
    [[nodiscard]] bool canApply() const { return m_working != m_initial; }

private:
    void render();

    QSet<QString> m_initial;
    QSet<QString> m_working;
    std::function<void(QSet<QString>)> m_onApply;
    NavigationServiceType &m_navigation;
    QWidget *m_pickerHost = nullptr;
    CmRoomButton *m_apply = nullptr;
};

} // namespace tovra::community
