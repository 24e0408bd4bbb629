#pragma once

#include "features/account/data/location.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tovra::ekyc {

/// The contact address block: province, district and ward selectors and the address line.
/// A new province clears the district and the ward and opens the district's picker 350 ms
/// later; a new district does the same for the ward.
class EkycInformationAddressContact final : public QWidget
{
    Q_OBJECT

public:
    using Place = std::optional<account::Location>;
    /// The picker of one field; none when closed without a choice.
    using OpenPicker = std::function<QCoro::Task<Place>()>;

    struct Field
    {
        Place value;
        std::function<void(Place)> onChanged;
        bool error = false;
        OpenPicker open;
    };

    struct Args
    {
        Field province;
        Field district;
        Field ward;
        QString contact;
        std::function<void(const QString &)> onContactChanged;
        bool contactError = false;
    };

    enum class Level { province, district, ward };

    explicit EkycInformationAddressContact(Args args, QWidget *parent = nullptr);

    /// The host's error flags at its redraw; the texts stay the block's own.
    void setErrors(bool province, bool district, bool ward, bool contact);
    [[nodiscard]] QPushButton *selector(Level level) const;
    [[nodiscard]] QString selectorText(Level level) const;
    [[nodiscard]] QLineEdit *contactEdit() const { return m_contact; }
    /// What a tap on the selector does (nothing while it is disabled).
    void openSelector(Level level);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Selector
    {
        QPushButton *button = nullptr;
        QLabel *text = nullptr;
        QString placeholder;
        QString name;
        bool error = false;
    };

    [[nodiscard]] QCoro::Task<> choose(Level level);
    void setName(Level level, const QString &name);
    void render();
    [[nodiscard]] Field &field(Level level);
    [[nodiscard]] Selector &selectorOf(Level level);
    [[nodiscard]] const Selector &selectorOf(Level level) const;

    Args m_args;
    Selector m_selectors[3];
    QWidget *m_contactFrame = nullptr;
    QLineEdit *m_contact = nullptr;
    bool m_contactError = false;
};

} // namespace tovra::ekyc
