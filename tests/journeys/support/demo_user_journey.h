#pragma once

#include "journey_test.h"

namespace tovra::test {

/// The seeded demo user (the sandbox's README lists it).
inline const QString kDemoEmail = QStringLiteral("demo@tovra.vn");
inline const QString kDemoPassword = QStringLiteral("Tovra@2026");

/// A journey of the seeded demo user, who has money, holdings and savings.
class DemoUserJourneyTest : public JourneyTest
{
protected:
    /// From the walkthrough of a first start: signs in, agrees to the updated terms the dialog
    /// asks for, closes the invitation to learn and goes through the home's tour, leaving the
    /// person on the home tab.
    void signInToTheHomeTab();
    /// The same from the press of "Đăng nhập" with the address and password typed. With
    /// `lookThroughTheNextHole`, after the tour's first step the screen inside its next hole is
    /// checked to show the page bright before the pointer passes over it.
    void agreeAndReachTheHomeTab(bool lookThroughTheNextHole = false);

    /// What the sandbox holds for the demo user at GET `path` under "/api/".
    [[nodiscard]] nlohmann::ordered_json backend(const QString &path) const
    {
        return sandbox().backendData(kDemoEmail, kDemoPassword, path);
    }
};

} // namespace tovra::test
