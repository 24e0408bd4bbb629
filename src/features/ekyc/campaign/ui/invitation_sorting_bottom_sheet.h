#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class QRadioButton;

namespace tovra::ekyc {

/// Five sort orders as radio options; "Finish" hands the chosen key back and closes the sheet.
class InvitationSortingBottomSheet final : public QWidget
{
    Q_OBJECT

public:
    /// `close` removes the sheet; it runs after `onResult`.
    InvitationSortingBottomSheet(std::function<void(QString)> onResult,
                                 std::optional<QString> preselected, std::function<void()> close,
                                 QWidget *parent = nullptr);

    [[nodiscard]] const QString &selected() const { return m_selected; }
    void select(const QString &key);
    void finish();

private:
    void render();

    std::function<void(QString)> m_onResult;
    std::function<void()> m_close;
    QString m_selected = QStringLiteral("sorting.expiration");
    QList<QRadioButton *> m_options;
};

} // namespace tovra::ekyc
