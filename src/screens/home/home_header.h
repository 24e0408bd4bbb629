#pragma once

#include <QWidget>

#include <functional>

class QPushButton;

namespace tovra::screens {

/// The home's top row: the logo, the search box (the search tour's first target) and the bell.
class HomeHeader final : public QWidget
{
    Q_OBJECT

public:
    /// `bell` may be null; the header takes it.
    HomeHeader(std::function<void()> onSearch, QWidget *bell, QWidget *parent = nullptr);

    [[nodiscard]] QPushButton *searchBox() const { return m_search; }

private:
    std::function<void()> m_onSearch;
    QPushButton *m_search = nullptr;
};

} // namespace tovra::screens
