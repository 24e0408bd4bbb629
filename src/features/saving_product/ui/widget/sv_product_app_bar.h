#pragma once

#include <QWidget>

class QLabel;

namespace tovra::saving_product {

/// The savings title bar, 56 high: the leading control at the left and the white title centred
/// over the whole width.
class SvProductAppBar final : public QWidget
{
public:
    SvProductAppBar(QWidget *leading, const QString &title, QWidget *parent = nullptr);

    [[nodiscard]] QWidget *leading() const { return m_leading; }
    [[nodiscard]] QString title() const;

    static constexpr int kHeight = 56;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_leading;
    QLabel *m_title;
};

} // namespace tovra::saving_product
