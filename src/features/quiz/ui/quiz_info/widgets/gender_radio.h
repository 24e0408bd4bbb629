#pragma once

#include "features/account/data/user_backend.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace tovra::quiz {

class InfoInputTitle;

enum class Gender : quint8 { male, female };

/// Gender as two radio options. A verified identity record with a gender locks the field and
/// reports its value right after the first frame ("Nữ" is female, any other text male).
class GenderRadio final : public QWidget
{
    Q_OBJECT

public:
    GenderRadio(std::function<void(Gender)> onChange,
                const std::optional<account::UserBackend> &userBackend, QWidget *parent = nullptr);

    void tapOption(Gender gender);
    void setError(bool error);
    [[nodiscard]] std::optional<Gender> selected() const { return m_selected; }
    [[nodiscard]] bool isEditable() const { return m_editable; }
    [[nodiscard]] InfoInputTitle *title() const { return m_title; }

private:
    void render();

    std::function<void(Gender)> m_onChange;
    std::optional<Gender> m_selected;
    bool m_editable = true;
    InfoInputTitle *m_title = nullptr;
    QList<QWidget *> m_options;
};

} // namespace tovra::quiz
