#pragma once

#include "features/account/data/user_backend.h"

#include <QDate>
#include <QWidget>

#include <functional>
#include <optional>

namespace tovra {
class NavigationServiceType;
}

namespace tovra::quiz {

class ChooseButton;
class InfoInputTitle;

/// The year of birth, picked from a list of years. A verified identity record with a birth date
/// locks it and reports the date right after the first frame.
class DateOfBirthTile final : public QWidget
{
    Q_OBJECT

public:
    DateOfBirthTile(std::function<void(QDate)> onChange,
                    const std::optional<account::UserBackend> &userBackend,
                    NavigationServiceType &navigation, QWidget *parent = nullptr);

    void showYearPickerDialog();
    void selectDate(QDate date);
    void setError(bool error);
    [[nodiscard]] std::optional<QDate> date() const { return m_date; }
    [[nodiscard]] bool isEditable() const { return m_editable; }
    [[nodiscard]] ChooseButton *button() const { return m_button; }
    [[nodiscard]] InfoInputTitle *title() const { return m_title; }
    /// The last year offered in `year`: fourteen years back.
    [[nodiscard]] static int lastYearOffered(int year) { return year - 14; }

private:
    void render();

    std::function<void(QDate)> m_onChange;
    NavigationServiceType &m_navigation;
    std::optional<QDate> m_date;
    bool m_editable = false;
    InfoInputTitle *m_title = nullptr;
    ChooseButton *m_button = nullptr;
};

} // namespace tovra::quiz
