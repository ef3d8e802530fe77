#pragma once

class CWzDisplayDeviceImpl;

/// A document window as its display device knows it. A document may be shown in several windows, each with a device
/// of its own, so a window draws the device that was given its display context, not whichever the document holds.
class CWzDeviceWindow
{
public:
    /// Null until a device takes the window's display context, and again when that device goes.
    virtual CWzDisplayDeviceImpl* GetDisplayDevice() const = 0;
    virtual void SetDisplayDevice(CWzDisplayDeviceImpl* device) = 0;

protected:
    ~CWzDeviceWindow() = default;
};
