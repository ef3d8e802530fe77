#pragma once

class CWzView;

/// Hears when a device's views come and go and when it draws. The device does not own its reactors.
class CWzDeviceReactor
{
public:
    virtual ~CWzDeviceReactor() = default;

    virtual void ViewCreated(CWzView* /*view*/) {}
    virtual void ViewAdded(CWzView* /*view*/) {}
    virtual void ViewRemoved(CWzView* /*view*/) {}
    virtual void ViewDestroyed(CWzView* /*view*/) {}
    virtual void RedrawStarted() {}
    virtual void RedrawFinished() {}
    virtual void RegenStarted() {}
    virtual void RegenFinished() {}
    virtual void UpdateStarted() {}
    virtual void UpdateFinished() {}
};
