#pragma once

#include "features/account/data/user_backend.h"
#include "features/quiz/domain/model/quiz_question.h"
#include "features/quiz/domain/repositories/quiz_repository.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace tovra {
class NavigationServiceType;
}

namespace tovra::quiz {

class DateOfBirthTile;
class EarningTile;
class GenderRadio;

/// The personal-information tab: gender, year of birth and, when the backend asks it, the
/// income. "Bắt đầu" hands the entries on in the order each was first given, or marks what is
/// missing.
class QuizInfoView final : public QWidget
{
    Q_OBJECT

public:
    QuizInfoView(std::function<void(QuizEntries)> onStart, QuizQuestion *earningQuestion,
                 const std::optional<account::UserBackend> &userBackend,
                 NavigationServiceType &navigation, QWidget *parent = nullptr);

    void start();
    /// The entries by key, in the order first given.
    [[nodiscard]] const QList<QPair<QString, nlohmann::ordered_json>> &entries() const
    {
        return m_entries;
    }
    [[nodiscard]] bool isEarningValid() const { return m_isEarningValid; }
    [[nodiscard]] GenderRadio *gender() const { return m_gender; }
    [[nodiscard]] DateOfBirthTile *dateOfBirth() const { return m_dateOfBirth; }
    /// None without an income question.
    [[nodiscard]] EarningTile *earning() const { return m_earning; }

private:
    void setEntry(const QString &key, nlohmann::ordered_json entry);
    [[nodiscard]] bool hasEntry(const QString &key) const;
    void renderErrors();

    std::function<void(QuizEntries)> m_onStart;
    QuizQuestion *m_earningQuestion;
    QList<QPair<QString, nlohmann::ordered_json>> m_entries;
    bool m_isGenderGiven = false;
    bool m_isYearGiven = false;
    bool m_isEarningValid;
    bool m_isStartPressed = false;
    GenderRadio *m_gender = nullptr;
    DateOfBirthTile *m_dateOfBirth = nullptr;
    EarningTile *m_earning = nullptr;
};

} // namespace tovra::quiz
