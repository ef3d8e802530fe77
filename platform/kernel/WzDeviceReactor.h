#pragma once

#include <vector>

class CWzVectorizeDevice;
class CWzView;

/// Hears when a device's views come and go and when it draws. The device does not own its reactors. Either may go
/// first: a reactor that goes leaves the devices that it was added to, and a device that goes forgets its reactors.
class CWzDeviceReactor
{
public:
    CWzDeviceReactor() = default;
    /// A copy has been added to no device.
    CWzDeviceReactor(const CWzDeviceReactor&) {}
    CWzDeviceReactor& operator=(const CWzDeviceReactor&) { return *this; }
    virtual ~CWzDeviceReactor();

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

    /// The devices that this has been added to and that are still there.
    const std::vector<CWzVectorizeDevice*>& Devices() const { return m_devices; }
    // Kept by the devices, as they add and remove the reactor and as they go.
    void AddedTo(CWzVectorizeDevice* device) { m_devices.push_back(device); }
    void RemovedFrom(const CWzVectorizeDevice* device) { std::erase(m_devices, device); }

private:
    std::vector<CWzVectorizeDevice*> m_devices;
};
