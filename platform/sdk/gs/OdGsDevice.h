#pragma once

#include "sdk/gs/OdGsView.h"

class OdRxDictionary;

/// A surface that shows views: it creates and holds them, and knows the size and the palette that they draw with.
/// Colours have red in the low byte, then green, then blue.
class OdGsDevice : public OdRxObject
{
public:
    ODRX_DECLARE_MEMBERS(OdGsDevice);

    virtual OdSmartPtr<OdRxDictionary> properties() = 0;
    virtual OdGiContext* userGiContext() const = 0;
    virtual void setUserGiContext(OdGiContext* context) = 0;

    virtual void invalidate(const OdGsDCRect& rect) = 0;
    virtual void invalidate() = 0;
    virtual bool isValid() const = 0;
    virtual void update(OdGsDCRect* updatedRect = nullptr) = 0;

    virtual void onSize(const OdGsDCRectDouble& outputRect) = 0;
    virtual void onSize(const OdGsDCRect& outputRect) = 0;
    virtual void getSize(OdGsDCRectDouble& outputRect) const = 0;
    virtual void getSize(OdGsDCRect& outputRect) const = 0;
    virtual void onRealizeForegroundPalette() {}
    virtual void onRealizeBackgroundPalette() {}
    virtual void onDisplayChange(int /*bitsPerPixel*/, int /*width*/, int /*height*/) {}

    /// The new view knows its device but is not shown until `addView`.
    virtual OdGsViewPtr createView(const OdGsClientViewInfo* info = nullptr, bool layerVisibilityPerView = false) = 0;
    virtual void addView(OdGsView* view) = 0;
    virtual OdSmartPtr<OdGsModel> createModel() = 0;
    virtual void insertView(int index, OdGsView* view) = 0;
    virtual bool eraseView(int index) = 0;
    virtual bool eraseView(OdGsView* view) = 0;
    virtual void eraseAllViews() = 0;
    virtual int numViews() const = 0;
    virtual OdGsView* viewAt(int index) = 0;

    virtual bool setBackgroundColor(std::uint32_t color) = 0;
    virtual std::uint32_t getBackgroundColor() = 0;
    virtual void setLogicalPalette(const std::uint32_t* palette, int count) = 0;
    virtual const std::uint32_t* getLogicalPalette(int& count) const = 0;
    virtual void getSnapShot(OdSmartPtr<OdGiRasterImage>& image, const OdGsDCRect& region) = 0;
};

using OdGsDevicePtr = OdSmartPtr<OdGsDevice>;
