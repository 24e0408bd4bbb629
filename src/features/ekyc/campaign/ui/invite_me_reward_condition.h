#pragma once

#include <QWidget>

class QLabel;

namespace tovra {
class ExpandedSection;
class TapArea;
} // namespace tovra

namespace tovra::ekyc {

/// The expandable card of the four reward steps and their note; opens expanded.
class InviteMeRewardCondition final : public QWidget
{
    Q_OBJECT

public:
    explicit InviteMeRewardCondition(QWidget *parent = nullptr);
    [[nodiscard]] bool isExpanded() const { return m_expanded; }
    [[nodiscard]] TapArea *header() const { return m_header; }

private:
    void toggle();

    bool m_expanded = true;
    TapArea *m_header = nullptr;
    QLabel *m_arrow = nullptr;
    ExpandedSection *m_body = nullptr;
};

} // namespace tovra::ekyc
