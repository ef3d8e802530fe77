#pragma once

#include "common/WzExport.h"
#include "kernel/WzBitmapDevice.h"
#include "kernel/WzDeviceReactor.h"
#include "kernel/WzDisplayDevice.h"
#include "sdk/db/OdDbReactorList.h"
#include "sdk/gi/OdGiContextForDbDatabase.h"
#include "sdk/gs/OdGsLayoutHelper.h"
#include "views/WzViewImpl.h"

#include <array>
#include <memory>
#include <optional>

class CWzVectorizeDeviceProperties;

/// What all of the library's devices share: the views of one layout, the palette, the device rectangle, the road of
/// an update, and the reactors that hear of all this. `Base` is the kernel interface that the device presents; a
/// device adds `CreateDrawContext`, which decides what the views draw with.
template <class Base>
class CWzVectorizeDeviceImpl : public Base
{
public:
    CWzVectorizeDeviceImpl();
    /// Tells no reactor. `DestroyLayout` is the orderly way to drop the views.
    ~CWzVectorizeDeviceImpl() override;

    // Layout and update
    bool InitializeLayout(const OdDbObjectId& layoutId) override;
    void DestroyLayout() override;
    /// True between a successful `InitializeLayout` and `DestroyLayout`.
    bool IsStateValid() const { return m_isLayoutValid; }
    OdDbObjectId GetLayoutId() const override;
    const CWzDatabase* GetWzDatabase() const override { return FindDatabase(); }
    CWzDatabase* GetWzDatabase() override { return FindDatabase(); }
    OdGiContext* userGiContext() const override { return m_giContext; }
    /// Takes only null or the Gi context of a database.
    void setUserGiContext(OdGiContext* context) override { m_giContext = context; }

    /// An SDK error ends the update quietly. Other exceptions pass on, but the update is closed first.
    void Update(double width, double height, bool initialUpdate) override;
    void update(OdGsDCRect* = nullptr) override { Update(GetDeviceWidth(), GetDeviceHeight(), false); }
    void AdjustBeforeUpdate(CWzViewDrawContext&, CWzViewDrawInfo&, CWzView&) override {}
    void invalidate(const OdGsDCRect&) override { invalidate(); }
    void invalidate() override {}
    void InvalidateGeometry() override { invalidate(); }
    bool isValid() const override { return false; }
    bool IsRegeneration() const override { return m_isRegeneration; }
    void SetRegeneration(bool on) override { m_isRegeneration = on; }
    bool IsInitialUpdate() const override { return m_isInitialUpdate; }
    void SetInitialUpdate(bool on) { m_isInitialUpdate = on; }
    int GetCurrentRenderEngine() const override { return m_renderEngine; }

    // Views, in drawing order. All must be `CWzViewImpl`.
    OdGsViewPtr createView(const OdGsClientViewInfo* info = nullptr, bool = false) override;
    void addView(OdGsView* view) override;
    void insertView(int index, OdGsView* view) override;
    bool eraseView(int index) override;
    bool eraseView(OdGsView* view) override;
    void eraseAllViews() override;
    void destroyView(OdGsView* view) override;
    int numViews() const override { return int(m_views.size()); }
    OdGsView* viewAt(int index) override;
    OdGsModelPtr createModel() override { return {}; }

    const CWzView* GetActiveWzView() const override { return FindActiveView(); }
    CWzView* GetActiveWzView() override { return FindActiveView(); }
    CWzView* GetWzViewByCadWindowId(std::int16_t windowId) override;
    CWzView* GetPaperSpaceOverallView() override;
    CWzView* HitTest(const OdGsDCPoint& point) override;
    /// The sheet's view as the layout helper made it; null on the model layout.
    virtual OdGsViewPtr GetOverallView();

    // Size and plot settings
    void onSize(const OdGsDCRectDouble& outputRect) override;
    void onSize(const OdGsDCRect& outputRect) override { onSize(OdGsDCRectDouble(outputRect)); }
    void getSize(OdGsDCRectDouble& outputRect) const override { outputRect = m_outputRect; }
    void getSize(OdGsDCRect& outputRect) const override;
    double GetDeviceWidth() const override;
    double GetDeviceHeight() const override;
    double GetPixelPerMM() const override { return m_pixelsPerMillimetre; }
    virtual void SetPixelPerMM(double pixels) { m_pixelsPerMillimetre = pixels; }
    bool GetPlotArea(OdGsDCRectDouble* area) const override;
    /// An empty or inverted rectangle removes the plot area.
    void SetPlotArea(const OdGsDCRectDouble& area) override;
    void SetUsePlotTransparency(bool on) override { m_usesPlotTransparency = on; }
    bool UsePlotTransparency() const override { return m_usesPlotTransparency; }
    OdSmartPtr<OdRxDictionary> properties() override;
    void getSnapShot(OdSmartPtr<OdGiRasterImage>& image, const OdGsDCRect& region) override;

    // Colours
    void SetPalette(const std::uint32_t* palette) override;
    const std::uint32_t* GetPalette() const override { return m_palette.data(); }
    /// Also takes the standard palette that suits the colour.
    void SetBackground(std::uint32_t color, bool plot) override;
    void SetBackground(std::uint32_t color) override { SetBackground(color, false); }
    std::uint32_t GetBackground() const override { return GetPalette()[kBackgroundIndex]; }
    std::uint32_t GetForeground() const override { return GetPalette()[kForegroundIndex]; }
    bool setBackgroundColor(std::uint32_t color) override;
    std::uint32_t getBackgroundColor() override { return GetBackground(); }
    void setLogicalPalette(const std::uint32_t* palette, int) override { SetPalette(palette); }
    const std::uint32_t* getLogicalPalette(int& count) const override;

    // Reactors, notified in the order in which they were added
    void AddDeviceReactor(CWzDeviceReactor* reactor) override;
    void RemoveDeviceReactor(CWzDeviceReactor* reactor) override;
    void Fire_ViewCreated(CWzView* view) { Fire(&CWzDeviceReactor::ViewCreated, view); }
    void Fire_ViewAdded(CWzView* view) { Fire(&CWzDeviceReactor::ViewAdded, view); }
    void Fire_ViewRemoved(CWzView* view) { Fire(&CWzDeviceReactor::ViewRemoved, view); }
    void Fire_ViewDestroyed(CWzView* view) { Fire(&CWzDeviceReactor::ViewDestroyed, view); }
    void Fire_RedrawStarted() { Fire(&CWzDeviceReactor::RedrawStarted); }
    void Fire_RedrawFinished() { Fire(&CWzDeviceReactor::RedrawFinished); }
    void Fire_RegenStarted() { Fire(&CWzDeviceReactor::RegenStarted); }
    void Fire_RegenFinished() { Fire(&CWzDeviceReactor::RegenFinished); }
    void Fire_UpdateStarted() { Fire(&CWzDeviceReactor::UpdateStarted); }
    void Fire_UpdateFinished() { Fire(&CWzDeviceReactor::UpdateFinished); }

protected:
    const OdArray<CWzViewImplPtr>& Views() const { return m_views; }
    /// Null while no layout is set up.
    OdGsLayoutHelper* LayoutHelper() const { return m_layoutHelper; }

    /// Gives the sheet's view the whole device, and every other view the rectangle of its viewport on the sheet.
    void UpdatePaperViewportsSize();
    /// True for a view of a paper-space viewport that is to cover the whole device instead of its place on the sheet.
    virtual bool FillsDevice(const CWzView& view) const { return false; }

    /// Sets a palette that has the given colour as its background and that colour's top byte in every entry.
    void SetPaletteWithBackground(const std::uint32_t* standardPalette, std::uint32_t background);

private:
    static constexpr std::size_t kPaletteSize = 256;
    static constexpr std::size_t kBackgroundIndex = 0;
    static constexpr std::size_t kForegroundIndex = 7;

    /// Reactors that are added meanwhile miss the notification.
    template <class... Arguments>
    void Fire(void (CWzDeviceReactor::*notification)(Arguments...), Arguments... arguments)
    {
        m_reactors.notify(notification, arguments...);
    }

    template <class Predicate>
    CWzViewImpl* FindView(Predicate matches) const;
    CWzViewImpl* FindActiveView() const;
    CWzDatabase* FindDatabase() const;
    bool HasView(const OdGsView* view) const;
    bool IsPaperLayoutActive();

    void HideUnusableViews();
    void PlaceViews(double width, double height);
    void DrawLayout();
    void UpdateViews();
    void FinishUpdate();

    OdSmartPtr<OdGiContextForDbDatabase> m_giContext;
    OdGsLayoutHelperPtr m_layoutHelper;
    OdDbReactorList<CWzDeviceReactor> m_reactors;
    OdArray<CWzViewImplPtr> m_views;
    std::array<std::uint32_t, kPaletteSize> m_palette{};
    OdGsDCRectDouble m_outputRect;
    std::optional<OdGsDCRectDouble> m_plotArea;
    /// Held, so that a device kept after its document was closed still finds the drawing that its views show.
    OdSmartPtr<CWzDatabase> m_database;
    OdDbObjectId m_layoutId;
    std::unique_ptr<CWzVectorizeDeviceProperties> m_properties;
    int m_renderEngine;
    double m_pixelsPerMillimetre = -1.0;
    bool m_isUpdating = false;
    bool m_isLayoutValid = false;
    bool m_isRegeneration = false;
    bool m_isInitialUpdate = false;
    bool m_usesPlotTransparency = false;
};

extern template class WZRENDER_EXPORT CWzVectorizeDeviceImpl<CWzBitmapDevice>;
extern template class WZRENDER_EXPORT CWzVectorizeDeviceImpl<CWzDisplayDevice>;
extern template class WZRENDER_EXPORT CWzVectorizeDeviceImpl<CWzVectorizeDevice>;

/// Rounds each value half away from zero, within the 32-bit range.
inline OdGsDCRect wzRoundToDCRect(const OdGsDCRectDouble& rect)
{
    return rect.round();
}
