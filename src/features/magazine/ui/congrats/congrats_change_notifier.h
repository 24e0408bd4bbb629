/*
 * Holds the state behind two pages. The congratulation notifier derives its texts and main action
 * from the index, two flags and a callback that yields the user's data. The survey notifier keeps
 * one choice, either a fixed reason or free text: the survey page sets it, redraws on the
 * inherited `changed` signal and finally calls submit().
 */
#pragma once

#include "core/bases/core_change_notifier.h"
#include "features/account/data/user_info_v2.h"
#include "features/magazine/navigation/magazine_route_params.h"

#include <functional>
#include <memory>
#include <optional>

namespace tovra {
class NavigationServiceType;
}

namespace tovra::magazine {

class MagazineEducationRepository;

/// The congratulation page's texts and main action, from the user's data as last loaded.
class CongratsChangeNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    CongratsChangeNotifier(int index, bool hasWatchList, bool isLast,
                           std::function<std::optional<account::UserInfoV2>()> userInfo,
                           QObject *parent = nullptr);

    [[nodiscard]] bool isLast() const { return m_isLast; }
    [[nodiscard]] QString titleBtn() const;
    [[nodiscard]] QString content() const;
    /// Sends "edu_click_to_trade" for the last page.
    [[nodiscard]] CongratsActionType positiveAction() const;

private:
    [[nodiscard]] QString lockTitle() const;
    [[nodiscard]] QString lockDescription() const;
    /// The lock of `index`, if its requirement still waits.
    [[nodiscard]] bool isLocked() const;

    int m_index;
    bool m_hasWatchList;
    bool m_isLast;
    // Called for the user's data when it is needed instead of storing a copy; an empty optional
    // means there is none.
    std::function<std::optional<account::UserInfoV2>()> m_userInfo;
};

/// The drop survey's choice and its sending.
class EducationSurveyChangeNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    struct Deps
    {
        std::unique_ptr<MagazineEducationRepository> repository;
        // Held by reference, so the navigation service must outlive the notifier.
        NavigationServiceType &navigation;
    };

    explicit EducationSurveyChangeNotifier(Deps deps, QObject *parent = nullptr);
    // Defined out of line because the repository is only forward-declared here, and `unique_ptr`
    // needs the complete type to delete it.
    ~EducationSurveyChangeNotifier() override;

    [[nodiscard]] bool isOtherReason() const { return m_isOtherReason; }
    [[nodiscard]] const QString &otherText() const { return m_otherText; }
    [[nodiscard]] const QString &reason() const { return m_reason; }
    void setReason(const QString &reason);
    void setOtherReason(const QString &text);
    void submit();

private:
    // Takes the reason by value: the coroutine frame then owns the text and a later choice can't
    // change it mid-send.
    [[nodiscard]] QCoro::Task<> send(QString reason);

    Deps m_deps;
    bool m_isOtherReason = false;
    QString m_otherText;
    QString m_reason;
};

} // namespace tovra::magazine
