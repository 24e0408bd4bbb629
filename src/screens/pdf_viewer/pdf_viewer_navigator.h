#pragma once

namespace tovra {
class NavigationServiceType;
}

namespace tovra::screens {

/// The PDF viewer's navigator; the viewer is reached by its route name alone.
class PDFViewerNavigator
{
public:
    virtual ~PDFViewerNavigator() = default;
};

class PDFViewerNavigatorImpl final : public PDFViewerNavigator
{
public:
    explicit PDFViewerNavigatorImpl(NavigationServiceType &navigation) : m_navigation(navigation) {}

private:
    [[maybe_unused]] NavigationServiceType &m_navigation;
};

} // namespace tovra::screens
