#pragma once

#include <QLabel>
#include <QPointer>

#include <functional>

class QScrollBar;

namespace tovra::saving_product {

/// What a collapsing bar tells the controls inside it: its height now and its least height.
class SvCollapsingBarSettings
{
public:
    [[nodiscard]] virtual double currentExtent() const = 0;
    [[nodiscard]] virtual double minExtent() const = 0;

protected:
    ~SvCollapsingBarSettings() = default;
};

/// The title of a collapsing bar, shown only while the bar is collapsed. It follows the scroll
/// position of the nearest enclosing scroll area and reads the nearest enclosing
/// `SvCollapsingBarSettings`; outside any such bar it counts as collapsed. Each change of what it
/// shows is reported to `onVisibility` 150 ms later, with the value of that moment.
class SvAppBarTitle final : public QLabel
{
public:
    SvAppBarTitle(const QString &title, std::function<void(bool)> onVisibility,
                  QWidget *parent = nullptr);

    [[nodiscard]] QString title() const { return m_title; }
    [[nodiscard]] bool isTitleVisible() const { return m_visible; }

protected:
    /// Each showing may find it under another scroll area or bar: a widget given a new parent is
    /// hidden until it is shown there, and a first showing happens once its page is built.
    bool event(QEvent *event) override;

private:
    void attach();
    void evaluate();

    QString m_title;
    std::function<void(bool)> m_onVisibility;
    QPointer<QScrollBar> m_position;
    QMetaObject::Connection m_listening;
    bool m_visible = false;
};

} // namespace tovra::saving_product
