#pragma once

#include "sdk/gi/OdGiClipBoundary.h"
#include "views/metafile/WzMetafileStream.h"

/// A clip boundary that can be made from a flat polygon in space, and kept as one record of a metafile stream.
struct WZRENDER_EXPORT CWzClipBoundary : OdGiClipBoundary
{
    CWzClipBoundary() = default;
    /// Reads the record at the cursor, and moves past it.
    explicit CWzClipBoundary(CWzMetafileStream::Cursor& cursor);
    /// Stays the default boundary when the points span no plane.
    explicit CWzClipBoundary(const OdGePoint3dArray& polygon);

    /// The polygon in space again.
    void GetClipBoundary(OdGePoint3dArray& polygon) const;

    static void Write(const OdGiClipBoundary* boundary, CWzMetafileStream* stream);
    /// Moves past the record at the cursor, and answers its size in bytes.
    static std::uint32_t GetSize(CWzMetafileStream::Cursor& cursor);
};
