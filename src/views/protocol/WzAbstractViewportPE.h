/// The abstract views of viewport objects, which the host attaches in place of the SDK's. Where one of the library's
/// views shows the object, its extents are those of what that view draws, clipping and frozen layers included.
#pragma once

#include "common/WzExport.h"
#include "sdk/gs/OdDbViewportProtocols.h"

/// For the viewports of a sheet.
class WZRENDER_EXPORT CWzAbstractViewportPE : public OdDbAbstractViewportDataForDbViewport
{
public:
    ODRX_DECLARE_HOSTED_MEMBERS(CWzAbstractViewportPE);
    /// Does nothing; a host calls it to be linked with the class.
    static void stub() {}

    using OdDbAbstractViewportDataForDbViewport::plotExtents;

    bool viewExtents(const OdRxObject* viewport, OdGeBoundBlock3d& extents) const override;
    bool plotExtents(const OdRxObject* viewport, OdGeBoundBlock3d& extents) const override;

protected:
    bool getExtentsImpl(const OdRxObject* viewport, OdGeBoundBlock3d& extents, bool plot) const;
};

/// For the tiled viewports of model space.
class WZRENDER_EXPORT CWzAbstractViewportTableRecordPE : public OdDbAbstractViewportDataForDbVpTabRec
{
public:
    ODRX_DECLARE_HOSTED_MEMBERS(CWzAbstractViewportTableRecordPE);
    /// Does nothing; a host calls it to be linked with the class.
    static void stub() {}

    bool viewExtents(const OdRxObject* record, OdGeBoundBlock3d& extents) const override;
};

/// For named views, which no view ever shows.
class WZRENDER_EXPORT CWzAbstractViewTableRecordPE : public OdDbAbstractViewportDataForDbViewTabRec
{
public:
    ODRX_DECLARE_HOSTED_MEMBERS(CWzAbstractViewTableRecordPE);
    /// Does nothing; a host calls it to be linked with the class.
    static void stub() {}
};
