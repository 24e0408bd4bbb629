#pragma once

#include <QAbstractButton>
#include <QColor>

class QVariantAnimation;

namespace tovra::notification_in_app {

/// One tab chip: a pill with its text, filled in the brand colour while selected (the change
/// fades over 300 ms), and a small dot after the text while the tab has something unread.
class TabBase final : public QAbstractButton
{
    Q_OBJECT

public:
    explicit TabBase(const QString &title, QWidget *parent = nullptr);

    void setSelected(bool selected);
    void setHasUnread(bool hasUnread);
    [[nodiscard]] bool isSelected() const { return m_selected; }
    [[nodiscard]] bool hasUnread() const { return m_hasUnread; }

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] double selection() const;

    bool m_selected = false;
    bool m_hasUnread = false;
    QVariantAnimation *m_fade = nullptr;
};

} // namespace tovra::notification_in_app
