#pragma once

#include "widgets/controls/tap_area.h"

#include <functional>

class QLabel;

namespace tovra::authentication {

/// The agreement row of the terms dialog: a check box and a text whose link opens the contract.
class SignContactCheckButtonTitle final : public TapArea
{
    Q_OBJECT

public:
    SignContactCheckButtonTitle(bool value, std::function<void(bool)> onChanged,
                                std::function<void()> onLink, QWidget *parent = nullptr);

    void setValue(bool value);
    [[nodiscard]] bool value() const { return m_value; }
    [[nodiscard]] QLabel *title() const { return m_title; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_value;
    std::function<void(bool)> m_onChanged;
    std::function<void()> m_onLink;
    QLabel *m_title = nullptr;
};

} // namespace tovra::authentication
