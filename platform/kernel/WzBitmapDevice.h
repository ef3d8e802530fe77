#pragma once

#include "kernel/WzVectorizeDevice.h"

class QImage;

/// A device that draws off screen.
class CWzBitmapDevice : public CWzVectorizeDevice
{
public:
    ODRX_DECLARE_MEMBERS(CWzBitmapDevice);

    /// The picture of the last update; null before the first, and when the caller supplied the painter.
    virtual const QImage* GetImage() const = 0;
};
